#include "webgen/WebSurveyFixture.h"

#include <QDir>

#include "app/AppStartup.h"
#include "common/text/NamedTextPieces.h"
#include "document/Encuestas.h"
#include "webgen/HTMLEngine.h"
#include "webgen/SurveyTemplateValues.h"

namespace {

// The package's page with the survey's encoding declared, as a template package declares it, and
// a picture of the package's own.
class TestPackage final : public SurveyTemplateValues {
  public:
    TestPackage(QString html, QString charset, QString logo)
        : html_(std::move(html)), charset_(std::move(charset)), logo_(std::move(logo)) {}
    QString PageHtml() const override { return html_; }
    QList<Parameter> Parameters() const override {
        return {{"charset", "textfield"}, {"logo", "fileselect"}};
    }
    QString TextFieldValue(const QString& name) const override {
        return name == "charset" ? charset_ : QString();
    }
    QString ColorPickerValue(const QString&) const override { return {}; }
    QString FileSelectPath(const QString& name) const override { return name == "logo" ? logo_ : QString(); }

  private:
    QString html_, charset_, logo_;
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
            return std::make_unique<TestPackage>(
                templatePage, utf8 ? QStringLiteral("<meta charset=\"utf-8\">") : QString(), templateLogo);
        });
    const QStringList names = {
        "requiredvalue",       "nextbutton",          "cssquestion", "csspage", "BGEvaluationQuestionTitle",
        "MatrixBGColorOddRow", "MatrixBGColorEvenRow"};
    const QVariantList values = {"Required answer", "Next",        "question",   "page",
                                 "196,220,235",     "232,240,246", "255,255,255"};
    const QStringList kinds = {"textfield",   "textfield",   "textfield",  "textfield",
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
}

void WebSurveyFixture::UseEncoding(int endid) {
    ASSERT_EQ(Encuestas(&db).ActualizarEncodings(endid != 0, endid == 0 ? 1 : endid), 1);
}
