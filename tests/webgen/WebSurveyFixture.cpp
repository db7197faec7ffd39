#include "webgen/WebSurveyFixture.h"

#include <QDir>

#include "app/AppStartup.h"
#include "common/text/NamedTextPieces.h"
#include "document/Encuestas.h"
#include "webgen/HTMLEngine.h"
#include "webgen/SurveyTemplateValues.h"
#include "webgen/cEncuesta.h"

namespace {

// The package's page with the survey's encoding declared, as a template package declares it, its
// text options with the survey's values, and a picture of the package's own (under a name of the
// package's choosing when one is given).
class TestPackage final : public SurveyTemplateValues {
  public:
    TestPackage(Database* db, QString html, QString logo, QString logoName)
        : db_(db), html_(std::move(html)), logo_(std::move(logo)), logoName_(std::move(logoName)) {}
    QString PageHtml() const override { return html_; }
    QList<Parameter> Parameters() const override {
        return {{"headertext", "textfield"},
                {"footertext", "textfield"},
                {"skiptext", "textfield"},
                {"language", "textfield"},
                {"logo", "fileselect"}};
    }
    QString TextFieldValue(const QString& name) const override {
        return cEncuesta(db_).ValorDesdeHTMLTemplate(name);
    }
    QString ColorPickerValue(const QString&) const override { return {}; }
    QString FileSelectPath(const QString& name) const override { return name == "logo" ? logo_ : QString(); }
    QString FileSelectName(const QString& name) const override {
        return name == "logo" && !logoName_.isEmpty() ? logoName_
                                                      : SurveyTemplateValues::FileSelectName(name);
    }

  private:
    Database* db_;
    QString html_, logo_, logoName_;
};

}  // namespace

void WebSurveyFixture::SetUp() {
    SurveyFixture::SetUp();
    ASSERT_TRUE(QDir().mkpath(ProgramTemp()));
    // The user's data folder, where the default template package is re-created from this build,
    // beside the program's temporary folder.
    Platform::SetPaths(std::make_shared<TestPaths>(
        TestPaths::Folders{.user = ProgramTemp() + QStringLiteral("-user"), .temp = ProgramTemp()}));
    AppStartup::CargaFramework();
    templatePage = QString::fromUtf8(FileBytes(SourceDir() + "/tests/webgen/data/PageTemplate.html"));
    ASSERT_FALSE(templatePage.isEmpty());
    SurveyTemplateValues::SetOpener(
        [this](Database* db, UserMessages*) -> std::unique_ptr<SurveyTemplateValues> {
            // The HTML standard allows only UTF-8 in a page's own declaration: a page in another
            // encoding has it declared by the server (the page server of the peer tests).
            const bool utf8 = HTMLEngine(db).OutputEncoding().IsUtf8();
            QString page = templatePage;
            page.replace("%%charset%%", utf8 ? QStringLiteral("<meta charset=\"utf-8\">") : QString());
            return std::make_unique<TestPackage>(db, page, templateLogo, templateLogoName);
        });
    const QStringList names = {"requiredvalue",
                               "nextbutton",
                               "cssquestion",
                               "csspage",
                               "headertext",
                               "footertext",
                               "skiptext",
                               "language",
                               "BGEvaluationQuestionTitle",
                               "MatrixBGColorOddRow",
                               "MatrixBGColorEvenRow"};
    const QVariantList values = {
        "Required answer",       "Next", "question",    "page",        "Survey",     "Thank you",
        "Skip to the questions", "en",   "196,220,235", "232,240,246", "255,255,255"};
    const QStringList kinds = {"textfield",   "textfield",   "textfield",  "textfield",
                               "textfield",   "textfield",   "textfield",  "textfield",
                               "colorpicker", "colorpicker", "colorpicker"};
    ASSERT_EQ(
        Encuestas(&db).InsertarHTMLTemplate("Test", names, values, kinds, QList<bool>(names.size(), false)),
        1);
}

void WebSurveyFixture::TearDown() {
    SurveyTemplateValues::SetOpener({});
    NamedTextPieces::Replace({});
    SurveyFixture::TearDown();
}

QString WebSurveyFixture::Hostile() {
    return QString::fromUtf8(
        "<script>alert(\"x\")</script> \"q\" it's &amp; $x $US C:\\temp {${phpversion()}} EOS %%qvarname%% "
        "{section}s{/section} #value:q1# \xc3\xa9t\xc3\xa9 \xe8\xaa\xbf\xe6\x9f\xbb");
}

void WebSurveyFixture::SetText(const QString& table, const QString& column, const QString& key, int id,
                               const QString& text) {
    QString quoted = text;
    quoted.replace("'", "''");
    Sql(QString("UPDATE %1 SET %2 = '%3' WHERE %4 = %5").arg(table, column, quoted, key).arg(id));
}

void WebSurveyFixture::MakeTextsHostile() {
    const QString h = Hostile();
    SetText("pagddatos", "mensaje", "pagid", welcome, "Welcome " + h);
    SetText("pagddatos", "titulo", "pagid", welcome, "Title " + h);
    for (const char* name : {"Name", "Comments", "Colour", "Size", "Country", "Pets", "Sports", "Tools",
                             "Email", "Birthday", "Row A", "First"}) {
        SetText("preddatos", "pregunta", "preid", questions[name], QString(name) + " " + h);
    }
    for (const char* answer : {"Colour/Red", "Colour/Blue", "Size/M", "Country/Chile", "Pets/Dog",
                               "Sports/Polo", "Tools/Saw", "Row A/Good", "First/Bad"}) {
        SetText("resddatos", "etiqueta", "resid", Answer(answer), QString(answer).section('/', 1) + " " + h);
    }
    SetText("predmatriznombre", "titulo", "matid", grid, "Grid " + h);
    SetText("predmatriznombre", "titulo", "matid", rank, "Rank " + h);
    ASSERT_EQ(Encuestas(&db).ActualizarTipoInvitacion(true, "Code " + h, "Enter " + h, "Wrong " + h,
                                                      "Again " + h, "Later " + h),
              1);
    Sql(QString("UPDATE htmdtemplate SET valor = '%1' WHERE descripcion IN ('requiredvalue', 'nextbutton')")
            .arg(QString(("Note " + h).toUtf8().toBase64())));
    // The page template's own text options.
    for (const char* option : {"headertext", "footertext", "skiptext", "language"}) {
        Sql(QString("UPDATE htmdtemplate SET valor = '%1' WHERE descripcion = '%2'")
                .arg(QString((TemplateText(option) + " " + h).toUtf8().toBase64()), option));
    }
}

QString WebSurveyFixture::TemplateText(const QString& option) {
    static const QHash<QString, QString> kWords = {
        {"headertext", "Header"}, {"footertext", "Footer"}, {"skiptext", "Skip"}, {"language", "Language"}};
    return kWords.value(option);
}

void WebSurveyFixture::UseEncoding(int endid) {
    ASSERT_EQ(Encuestas(&db).ActualizarEncodings(endid != 0, endid == 0 ? 1 : endid), 1);
}
