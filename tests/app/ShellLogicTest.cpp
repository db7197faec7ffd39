// The widget-free parts of the application shell: the version strings and labels, the decimal
// format, what start-up keeps of the preferences, the file types, the template folder's listing,
// the reading of a version reply, the update address and the new-version notice.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QNetworkReply>

#include "app/ManualUpdateCheck.h"
#include "app/SilentUpdateCheck.h"
#include "app/TemplateSurveys.h"
#include "app/VersionLabels.h"
#include "app/gRutinasGlobales.h"
#include "common/platform/FileTypes.h"
#include "common/platform/MakerSite.h"
#include "common/platform/ModMensajes.h"
#include "preferences/AppState.h"
#include "preferences/PreferencesHolder.h"
#include "preferences/clsPreferencias.h"
#include "support/TestSupport.h"

namespace {

// A preferences object with its defaults, installed as the program's.
std::shared_ptr<clsPreferencias> DefaultPreferences() {
    // The preferences become the program's for the whole process, not for the caller alone. A test
    // that calls this has to put nullptr back when it ends, or tests that run after it in the same
    // process still find this object.
    auto preferences = std::make_shared<clsPreferencias>();
    preferences->LoadFile(QString());
    ModFuncionesOV::SetMyclsPreferencias(preferences);
    return preferences;
}

// Creates an empty file together with its folders. ASSERT_TRUE returns from the function it stands
// in, so this helper must return void, and a failure here ends the helper only: the calling test
// goes on unless it looks for the failure itself.
void Touch(const QString& path) {
    // QFile::open does not create folders, so the parents are made first. mkpath also succeeds
    // when they exist, which lets several files go into one category.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

}  // namespace

TEST(ShellVersions, NineDigitVersionStringAndLabels) {
    const struct {
        int major, minor, bug;
        const char* nineDigits;
    } versions[] = {
        {2, 1, 5, "002001005"},
        {12, 0, 100, "012000100"},
        {1000, 2, 3, "000002003"},  // four digits and more keep their last three
        {2, 1, 0, "002001000"},
    };
    // Each number fills three places, so 2, 1, 5 gives 002 001 005. With 1000 the first group
    // becomes 000, and such a string sorts below that of version 2.1.5.
    for (const auto& v : versions) {
        EXPECT_EQ(FixedAppInfo(v.major, v.minor, v.bug).NineDigitVersion(), v.nineDigits) << v.nineDigits;
    }

    const struct {
        // The fourth argument is a version text that only the About label uses: "3.0FC2" appears
        // there while the start window still says 3.0.12. The fifth picks the word, 0 for
        // Developement, 1 for Alpha and 2 for Beta, and the sixth is the number behind it; only
        // the start window shows these two.
        FixedAppInfo info;
        // The caption goes into the label untrimmed and a space is added after it. "Version: "
        // therefore ends up with two spaces before the number and "Versión:" with one.
        const char* caption;
        const char* start;
        const char* about;
    } labels[] = {
        {FixedAppInfo(2, 1, 0), "Version: ", "Version:  2.1.0", "Version:  2.1.0"},
        {FixedAppInfo(2, 1, 0, {}, 2, 3), "Version: ", "Version:  2.1.0 Beta 3", "Version:  2.1.0"},
        {FixedAppInfo(2, 1, 0, {}, 1, 4), "Version: ", "Version:  2.1.0 Alpha 4", "Version:  2.1.0"},
        {FixedAppInfo(2, 1, 0, {}, 0, 7), "Version: ", "Version:  2.1.0 Developement 7", "Version:  2.1.0"},
        {FixedAppInfo(3, 0, 12, "3.0.12"), "Version: ", "Version:  3.0.12", "Version:  3.0.12"},
        {FixedAppInfo(3, 0, 12, "3.0FC2"), "Version: ", "Version:  3.0.12", "Version:  3.0FC2"},
        {FixedAppInfo(3, 0, 12), "Versión:", "Versión: 3.0.12", "Versión: 3.0.12"},
    };
    for (const auto& l : labels) {
        // The table's texts are UTF-8 and "ó" takes two bytes there; read as Latin-1 it would
        // become two characters and the last row would fail.
        EXPECT_EQ(VersionLabels::StartWindow(QString::fromUtf8(l.caption), l.info),
                  QString::fromUtf8(l.start));
        EXPECT_EQ(VersionLabels::About(QString::fromUtf8(l.caption), l.info), QString::fromUtf8(l.about));
    }
}

TEST(ShellState, DecimalFormatAndWhatStartUpKeepsOfThePreferences) {
    PlatformScope scope;
    // Zero and negative counts give the bare "#", without a decimal point; from 1 upwards there is
    // one zero for each decimal.
    for (const auto& [decimals, pattern] :
         std::vector<std::pair<int, QString>>{{-2, "#"}, {0, "#"}, {1, "#.0"}, {2, "#.00"}, {4, "#.0000"}}) {
        EXPECT_EQ(AppState::FormatoParaDecimales(decimals), pattern) << decimals;
    }
    const auto preferences = DefaultPreferences();
    // AsignarFormatoDecimales below takes no argument, so the 3 set here reaches it through the
    // installed preferences. CargarDePreferencias, in contrast, is handed the object it reads.
    preferences->AsignarEspaciosDecimales(3);
    AppState state;
    state.AsignarFormatoDecimales();
    EXPECT_EQ(state.FormatoDecimales, "#.000");

    // Without a preferences file: the status bar and both toolbars shown, no script folder.
    state.CargarDePreferencias(*preferences);
    EXPECT_TRUE(state.StatusBar);
    EXPECT_TRUE(state.ToolBarPrincipalMostrado);
    EXPECT_TRUE(state.ToolBarSecundarioMostrado);
    EXPECT_TRUE(state.ScriptLastFolder.isEmpty());

    preferences->AsignarValoresVistaVentana(QStringLiteral("False"));
    // The preference says hidden while AppState says shown, so the value is turned round on
    // loading: true here must give false for the main toolbar. The second toolbar's preference is
    // left alone and must stay shown.
    preferences->AsignarOcultoToolbarPrincipal(true);
    preferences->AsignarCarpetaGuardarScript(QStringLiteral("/srv/www/survey"));
    state.CargarDePreferencias(*preferences);
    EXPECT_FALSE(state.StatusBar);
    EXPECT_FALSE(state.ToolBarPrincipalMostrado);
    EXPECT_TRUE(state.ToolBarSecundarioMostrado);
    EXPECT_EQ(state.ScriptLastFolder, "/srv/www/survey");

    // A stored value that is not "True", or none at all, reads as hidden.
    preferences->AsignarValoresVistaVentana(QString());
    // The load before this one left the status bar false. Setting it to true first makes the check
    // prove that the load writes the value, not that it leaves the old one in place.
    state.StatusBar = true;
    state.CargarDePreferencias(*preferences);
    EXPECT_FALSE(state.StatusBar);
    // Takes back what DefaultPreferences installed. The checks above are EXPECTs, which let the
    // test run on after a failure; an ASSERT among them could return before this line.
    ModFuncionesOV::SetMyclsPreferencias(nullptr);
}

TEST(ShellFileTypes, FiltersExtensionsAndNames) {
    const struct {
        const FileType& type;
        const char* filter;
    } types[] = {
        {FileTypes::Ovs(), "Orvenda Survey Files (*.ovs)"},
        {FileTypes::Ove(), "Exported Questions Files (*.ove)"},
        {FileTypes::Txt(), "Tab-Separated Text Files (*.txt)"},
        {FileTypes::Csv(), "Comma-Separated Text Files (*.csv)"},
        {FileTypes::Pdf(), "PDF Files (*.pdf)"},
        {FileTypes::Html(), "HTML Files (*.html)"},
        {FileTypes::TxtCsv(), "Text Files (*.txt *.csv)"},
        {FileTypes::All_Files(), "All Files (*)"},
        {FileTypes::ImageFiles(), "Image Files (*.gif *.jpg *.jpeg *.png)"},
    };
    for (const auto& t : types) {
        EXPECT_EQ(t.type.Filter(), t.filter);
    }
    // Two calls must give the same object, not merely an equal one, so the references held in the
    // table above and comparisons by address both work.
    EXPECT_EQ(&FileTypes::Ovs(), &FileTypes::Ovs());
    // Two semicolons are what Qt's file dialogs expect between filters.
    EXPECT_EQ(FileTypes::Join(FileTypes::TxtCsv(), FileTypes::All_Files()),
              "Text Files (*.txt *.csv);;All Files (*)");
    EXPECT_EQ(FileTypes::Csv().Extensions(), ".csv");
    // Case is ignored and only the end of the name counts, so a further extension after .ovs makes
    // it another type. WithoutExtensions goes on until none is left: "a.ovs.ovs" becomes "a", not
    // "a.ovs".
    EXPECT_TRUE(FileTypes::Ovs().Matches("Poll.OVS"));
    EXPECT_FALSE(FileTypes::Ovs().Matches("Poll.ovs.txt"));
    EXPECT_TRUE(FileTypes::All_Files().Matches("README"));
    EXPECT_EQ(FileTypes::Ovs().WithoutExtensions("a.ovs.ovs"), "a");
}

TEST(ShellTemplateSurveys, CategoriesAndTheirSurveyDocuments) {
    TempFolder folder;
    const QString templates = folder.file("Survey Templates");
    // Checked before the first Touch, while the folder does not exist yet: a missing folder gives
    // an empty list.
    EXPECT_TRUE(TemplateSurveys::Categories(templates).isEmpty());
    Touch(templates + "/Loose.ovs");  // not in a category: ignored
    Touch(templates + "/Schools/Parents.ovs");
    // Of the five entries made in Schools only Parents.ovs and a.ovs.ovs may be listed. This one
    // has the wrong extension, the next lies in a subfolder, which is not searched, and the one
    // after that is hidden by its leading dot.
    Touch(templates + "/Schools/Notes.txt");
    Touch(templates + "/Schools/Older/Deeper.ovs");
    Touch(templates + "/Schools/.Hidden.ovs");
    Touch(templates + "/Schools/a.ovs.ovs");
    Touch(templates + "/Events/Dinner.ovs");
    // A hidden folder must not turn up as a category.
    QDir().mkpath(templates + "/.cache");

    // Schools was created first, so the expected order shows that the categories come sorted by
    // name.
    EXPECT_EQ(TemplateSurveys::Categories(templates), (QStringList{"Events", "Schools"}));
    const std::vector<TemplateSurveys::Template> schools = TemplateSurveys::Templates(templates, "Schools");
    // An ASSERT, because the lines below index the vector and would read past its end if it were
    // shorter.
    ASSERT_EQ(schools.size(), 2u);
    // The order ignores case: by character code "Parents" would come before "a".
    EXPECT_EQ(schools[0].shownName, "a");
    EXPECT_EQ(schools[0].fileName, "a.ovs.ovs");
    EXPECT_EQ(schools[1].shownName, "Parents");
    EXPECT_EQ(schools[1].fileName, "Parents.ovs");
    EXPECT_TRUE(TemplateSurveys::Templates(templates, "Missing").empty());

    EXPECT_EQ(TemplateSurveys::TemplateFile(templates, "Events", "Dinner.ovs"),
              templates + "/Events/Dinner.ovs");
    // TemplateFile looks at the disk on each call, so a template that was listed and then deleted
    // gives an empty path. The removal is asserted because the next check means nothing if the
    // file is still there.
    ASSERT_TRUE(QFile::remove(templates + "/Events/Dinner.ovs"));
    EXPECT_TRUE(TemplateSurveys::TemplateFile(templates, "Events", "Dinner.ovs").isEmpty());
}

TEST(ShellUpdateCheck, OnlyANewerVersionWithStatus200IsAnnounced) {
    const struct {
        int status;
        // Fields are parted by "|": the first is compared with the running version, the second is
        // the text announced and a third is ignored. Blanks and line ends around a field are
        // dropped.
        const char* body;
        // An empty text differs from null: the reply "9" is a newer version and is announced, only
        // without a text to show.
        const char* announced;  // null: nothing
        // Rows that leave this out run as 2.1.0. Against "010000000", which is 10.0.0, the reply
        // 9.9.9 is older because 9 is less than 10, although as text "9" would sort after "0".
        const char* running = "002001000";
    } replies[] = {
        {200, "002001001|2.1.1", "2.1.1"},
        {200, "003000000|3.0|ignored", "3.0"},
        {404, "002001001|2.1.1", nullptr},
        {500, "003000000|3.0", nullptr},
        {200, "002001000|2.1.0", nullptr},  // the same version
        {200, "002000009|2.0.9", nullptr},  // an older one
        {200, "", nullptr},
        {200, "9", ""},                 // version 9, without a second field
        {200, "002001000\n", nullptr},  // a line end is no newer version
        {200, " 002001002 | 2.1.2 \r\n", "2.1.2"},
        // Versions compare by their numbers, in either form, never as text.
        {200, "10.0.0|10.0.0", "10.0.0"},
        {200, "1.0.0|1.0.0", nullptr},
        {200, "2.1.0|2.1.0", nullptr},
        {200, "2.1.0.1|2.1.0.1", "2.1.0.1"},
        {200, "002010000|2.10.0", "2.10.0"},
        {200, "9.9.9|9.9.9", nullptr, "010000000"},
        {200, "002001000|2.1.0", nullptr, "010000000"},
        {200, "010000001|10.0.1", "10.0.1", "010000000"},
        // A first field that names no version announces nothing.
        {200, "latest|3.0", nullptr},
        {200, "3.0-beta|3.0", nullptr},
        {200, "0x10|16.0", nullptr},
    };
    for (const auto& r : replies) {
        const std::optional<QString> announced =
            SilentUpdateCheck::NewerVersion(r.status, r.body, QString::fromLatin1(r.running));
        if (r.announced == nullptr) {
            EXPECT_FALSE(announced.has_value()) << r.status << " " << r.body;
        } else {
            // Must be an ASSERT, since dereferencing an empty optional on the next line is
            // undefined. It also ends the test, so the rows after a failing one are not tried.
            ASSERT_TRUE(announced.has_value()) << r.status << " " << r.body;
            EXPECT_EQ(*announced, r.announced);
        }
    }
    // The base already ends in a slash, and the result must not hold a second one before "upd".
    EXPECT_EQ(MakerSite::UpdateCheckUrl("https://updates.example.org/").toString(),
              "https://updates.example.org/upd/?p=zuzidarivedud");
    // A setting of nothing but spaces gives an invalid URL instead of a relative one.
    EXPECT_FALSE(MakerSite::UpdateCheckUrl("  ").isValid());
}

// In the marked-up example letters, digits, dots and the space stay, while angle brackets, the
// slash, the equals sign and the line end go: "<b>3.0</b>" leaves "b3.0b". An empty version is not
// refused and leaves the bare "v".
TEST(ShellUpdateCheck, TheNoticeShowsOnlyWhatAVersionTextHolds) {
    PlatformScope scope;
    EXPECT_EQ(gRutinasGlobales::TextoNuevaVersion("2.2.0"),
              "There is a new version of Orvenda Survey v2.2.0");
    // A reply is outside input: markup and line ends never reach the notice.
    EXPECT_EQ(gRutinasGlobales::TextoNuevaVersion("<b>3.0</b>\n<img src=x>"),
              "There is a new version of Orvenda Survey vb3.0bimg srcx");
    EXPECT_EQ(gRutinasGlobales::TextoNuevaVersion(""), "There is a new version of Orvenda Survey v");
}

// What "Check Now" answers for a finished request: only a reply of status 200 speaks of versions;
// everything else says that the version could not be checked, and why.
TEST(ShellUpdateCheck, TheManualCheckAlwaysAnswers) {
    PlatformScope scope;
    using Kind = UpdateCheckAnswer::Kind;
    const QString program = QStringLiteral("002001000");
    const struct {
        int error;
        // Used for the message only when there is no better reason: the refused connection shows
        // it as it is, the 404 row names the HTTP status instead of "Not Found", and the canceled
        // row speaks of the time limit.
        const char* errorText;
        int status;
        // An empty body with status 200 counts as up to date, but 5000 nines are not taken for a
        // huge version number: that reply is refused as no version reply.
        QByteArray body;
        Kind kind;
        const char* message;  // the newer version for Newer
    } replies[] = {
        {QNetworkReply::NoError, "", 200, "002001001|2.1.1", Kind::Newer, "2.1.1"},
        {QNetworkReply::NoError, "", 200, "002001000|2.1.0", Kind::UpToDate, "Your version is up to date"},
        {QNetworkReply::NoError, "", 200, "", Kind::UpToDate, "Your version is up to date"},
        {QNetworkReply::ContentNotFoundError, "Not Found", 404, "002001001|2.1.1", Kind::NotChecked,
         "The version could not be checked: the update server answered with HTTP status 404."},
        {QNetworkReply::NoError, "", 204, "", Kind::NotChecked,
         "The version could not be checked: the update server answered with HTTP status 204."},
        {QNetworkReply::ConnectionRefusedError, "Connection refused", 0, "", Kind::NotChecked,
         "The version could not be checked: Connection refused"},
        {QNetworkReply::OperationCanceledError, "Operation canceled", 0, "", Kind::NotChecked,
         "The version could not be checked: the update server did not answer within 3 seconds."},
        {QNetworkReply::NoError, "", 200, QByteArray(5000, '9'), Kind::NotChecked,
         "The version could not be checked: the update server's reply is not a version reply."},
    };
    for (const auto& r : replies) {
        // The last argument is the time limit that the canceled row's message names: 2500 must
        // come out as "3 seconds", not be cut down to 2.
        const UpdateCheckAnswer answer =
            ManualUpdateCheck::Judge(r.error, r.errorText, r.status, r.body, program, 2500);
        EXPECT_EQ(answer.kind, r.kind) << r.status << " " << r.errorText;
        // A newer version is checked by the version it shows; the other two kinds are checked by
        // their whole message.
        EXPECT_EQ(answer.kind == Kind::Newer ? answer.shownVersion : answer.Message(), r.message);
        EXPECT_EQ(answer.Flags(), r.kind == Kind::NotChecked ? 48 : 64);
    }
}
