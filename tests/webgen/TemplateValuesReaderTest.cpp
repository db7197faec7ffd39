/*
 * Checks what cEncuesta hands out from a survey's template: the page HTML with its parameters
 * filled in, one stored template value, and the font, size and colour settings. The page comes
 * from a template package, so those tests put a FakeTemplate behind the opener that
 * SurveyTemplateValues holds for the whole program, through a TemplateScope that must live as long
 * as PlantillaHTML is called. The stored value and the styles come from the database instead, and
 * are changed there between reads by InsertarHTMLTemplate or by SQL.
 */
#include <QFile>

#include "common/platform/Exceptions.h"
#include "document/Encuestas.h"
#include "webgen/SurveyFixture.h"
#include "webgen/SurveyTemplateValues.h"
#include "webgen/cEncuesta.h"

namespace {

using TemplateValuesReader = SurveyFixture;

// Answers from the members below, so a test only fills in plain data. A name without an entry
// gives an empty QString: Badge in the first test is declared as a fileselect but has no path.
class FakeTemplate final : public SurveyTemplateValues {
  public:
    QString PageHtml() const override { return html; }
    QList<Parameter> Parameters() const override { return parameters; }
    QString TextFieldValue(const QString& name) const override { return texts.value(name); }
    QString ColorPickerValue(const QString& name) const override { return colours.value(name); }
    QString FileSelectPath(const QString& name) const override { return files.value(name); }

    QString html;
    QList<Parameter> parameters;
    QHash<QString, QString> texts, colours, files;
};

// Installs an opener that hands out copies of the package and notes the connection it was given;
// puts the default back afterwards.
class TemplateScope {
  public:
    explicit TemplateScope(const FakeTemplate& package) {
        // The lambda keeps its own copy of the package, so later changes to the caller's object
        // are not seen. It also keeps this, so the scope must outlive the last opening.
        SurveyTemplateValues::SetOpener([this, package](Database* db, UserMessages*) {
            opened = db;
            return std::make_unique<FakeTemplate>(package);
        });
    }
    ~TemplateScope() { SurveyTemplateValues::SetOpener({}); }
    Database* opened = nullptr;
};

}  // namespace

TEST_F(TemplateValuesReader, ThePageOfTheChosenPackageWithItsParametersFilled) {
    cEncuesta e(&db);
    EXPECT_EQ(e.PlantillaHTML(), "") << "no package can be loaded";

    QFile logo(folder.file("logo.jpg"));
    ASSERT_TRUE(logo.open(QIODevice::WriteOnly));
    logo.close();
    FakeTemplate package;
    package.html =
        "<h1>%%HeaderText%%</h1><img src=\"%%LOGO%%\"><img src=\"%%Banner%%\"><img src=\"%%Badge%%\">"
        "<p style=\"color:%%ink%%\">%%footer%%</p>%%Unknown%%";
    package.parameters = {{"HeaderText", "textfield"}, {"Footer", "textfield"}, {"Logo", "fileselect"},
                          {"Banner", "fileselect"},    {"Badge", "fileselect"}, {"Ink", "colorpicker"}};
    // Texts go in as they stand; a placeholder inside one is filled when its parameter comes later.
    package.texts = {{"HeaderText", "Hello <b>%%Logo%%</b> %%Footer%%"}, {"Footer", "Bye %%HeaderText%%"}};
    package.files = {{"Logo", folder.file("logo.jpg")}, {"Banner", folder.file("removed.jpg")}};
    package.colours = {{"Ink", "255,128,0"}};
    // Parameters are filled in list order and without regard to case. HeaderText goes first and
    // brings %%Logo%% and %%Footer%% into the page; Footer then brings %%HeaderText%% back after
    // its turn, so that one stays, as does %%Unknown%%, which no parameter names.
    TemplateScope scope(package);

    // A file that is not there, or none at all, leaves an empty reference.
    EXPECT_EQ(e.PlantillaHTML(),
              "<h1>Hello <b>resources/logo.jpg</b> Bye %%HeaderText%%</h1><img src=\"resources/logo.jpg\">"
              "<img src=\"\"><img src=\"\"><p style=\"color:#FF8000\">Bye %%HeaderText%%</p>%%Unknown%%");
    EXPECT_EQ(scope.opened, &db);
}

TEST_F(TemplateValuesReader, ColourValuesAreWrittenAsWebColoursWithinTheirRange) {
    cEncuesta e(&db);
    FakeTemplate package;
    package.html = "%%Ink%% %%Paper%%";
    package.parameters = {{"Ink", "colorpicker"}, {"Paper", "colorpicker"}};
    // A component out of range is the nearest colour value, not the last hexadecimal digits.
    package.colours = {{"Ink", "7,8,9"}, {"Paper", "256,-5,300"}};
    TemplateScope scope(package);
    // A component becomes two hexadecimal digits: 7,8,9 gives 07 08 09, while 256 and 300 are held
    // to 255 and -5 to 0, so the second colour is FF 00 FF.
    EXPECT_EQ(e.PlantillaHTML(), "#070809 #FF00FF");

    FakeTemplate plain;
    plain.html = "<p>%%Ink%%</p>";
    // Replaces the opener of the scope above, which is still alive. Both destructors put the
    // default back, so the order they run in does not matter.
    TemplateScope plainScope(plain);
    EXPECT_EQ(e.PlantillaHTML(), "<p>%%Ink%%</p>") << "a package without parameters";
}

TEST_F(TemplateValuesReader, OneStoredTemplateValueByName) {
    cEncuesta e(&db);
    EXPECT_EQ(e.ValorDesdeHTMLTemplate("cssquestion"), "") << "no template rows";
    Encuestas settings(&db);
    // The four lists run in parallel, one entry per parameter. The flag is set for secret alone,
    // whose value is expected back all the same.
    ASSERT_EQ(settings.InsertarHTMLTemplate(
                  "Plain", {"cssquestion", "NextButton", "secret", "empty"}, {"q", "Next >", "hidden", ""},
                  {"textfield", "textfield", "textfield", "textfield"}, {false, false, true, false}),
              1);
    // Names match without regard to case, template gives the name the rows were stored under, and
    // a missing name reads the same as an empty value.
    const struct {
        const char* name;
        const char* value;
    } cases[] = {
        {"cssquestion", "q"}, {"CSSQUESTION", "q"}, {"nextbutton", "Next >"}, {"secret", "hidden"},
        {"empty", ""},        {"missing", ""},      {"template", "Plain"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(e.ValorDesdeHTMLTemplate(c.name), c.value) << c.name;
    }
}

TEST_F(TemplateValuesReader, FontsSizesAndColoursAsStoredSizesSigned) {
    cEncuesta e(&db);
    // Reads the settings afresh at each call, so the same list can be compared before and after
    // the update.
    const auto styles = [&e] {
        return QStringList{e.MatrizColorFilaImpar(), e.MatrizColorFilaPar(), e.PreguntasFuente(),
                           e.PreguntasTamano(),      e.PreguntasColor(),     e.RespuestasFuente(),
                           e.RespuestasTamano(),     e.RespuestasColor(),    e.PaginasFuente(),
                           e.PaginasTamano(),        e.PaginasColor()};
    };
    EXPECT_EQ(styles(), (QStringList{"221,221,221", "255,255,255", "Arial, Helvetica, sans-serif", "+0",
                                     "0,0,0", "Arial, Helvetica, sans-serif", "+0", "0,0,0",
                                     "Arial, Helvetica, sans-serif", "+0", "0,0,0"}));
    // ELSE valor keeps the rows not named here. A size gets a plus sign unless it has a minus: 3
    // reads as +3, -2 stays as it is, and an empty size becomes a lone +. A NULL colour reads as
    // empty text.
    Sql("UPDATE htmdatributos SET valor = CASE descripcion WHEN 'preguntatamano' THEN '3' "
        "WHEN 'respuestatamano' THEN '-2' WHEN 'paginatamano' THEN '' WHEN 'preguntafuente' THEN 'Georgia' "
        "WHEN 'fondoevaluacioncolor1' THEN '1,2,3' WHEN 'paginacolor' THEN NULL ELSE valor END");
    EXPECT_EQ(styles(),
              (QStringList{"1,2,3", "255,255,255", "Georgia", "+3", "0,0,0", "Arial, Helvetica, sans-serif",
                           "-2", "0,0,0", "Arial, Helvetica, sans-serif", "+", ""}));

    Sql("DROP TABLE htmdatributos");
    // Without the table the readers throw instead of falling back to a default, and the text of
    // the exception differs between the two.
    EXPECT_EQ(FailureOf<DBStructureException>([&] { e.PreguntasFuente(); }),
              "50726567756E7461734675656E7465");
    EXPECT_EQ(FailureOf<DBStructureException>([&] { e.MatrizColorFilaImpar(); }),
              "466F6E646F4576616C756163696F6E436F6C6F7231");
}
