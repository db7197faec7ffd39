// "Check Now" on the Preferences window's Updates page against a scripted update service on
// loopback, and the new-version notice: a check the user asked for always answers, whatever the
// automatic check's switch says, and the notice stores that switch however it closes.
#include <QCheckBox>
#include <QDesktopServices>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "PreferencesWindowFixture.h"
#include "app/widgets/winNuevaVersion.h"
#include "preferences/PreferencesHolder.h"
#include "preferences/clsPreferencias.h"
#include "preferences/widgets/winPreferencias.h"
#include "support/ModalWatch.h"
#include "support/ScriptedHttpServer.h"

namespace {

bool AutomaticCheck() {
    Diccionario version;
    ModFuncionesOV::PreferenciasVigentes()->ConsultarVersionPrograma(version);
    return version.value("actualizarversion").toString() == "True";
}

// Receives the addresses that the program hands to the web browser.
class OpenedAddresses : public QObject {
    Q_OBJECT

  public:
    OpenedAddresses() {
        QDesktopServices::setUrlHandler("http", this, "Open");
        QDesktopServices::setUrlHandler("https", this, "Open");
    }
    ~OpenedAddresses() override {
        QDesktopServices::unsetUrlHandler("http");
        QDesktopServices::unsetUrlHandler("https");
    }
    QStringList opened;

  public slots:
    void Open(const QUrl& url) { opened << url.toString(); }
};

ScriptedAnswer Reply(int status, const QByteArray& body) {
    ScriptedAnswer answer;
    answer.status = status;
    answer.body = body;
    return answer;
}

ScriptedAnswer NoAnswer() {
    ScriptedAnswer answer;
    answer.action = ScriptedAnswer::Action::Hang;
    return answer;
}

}  // namespace

TEST_F(PreferencesWindowTest, CheckNowAnswersEveryReplyWithAutomaticChecksOnAndOff) {
    // The running version is 2.1.0, "002001000".
    ScriptedAnswer next;
    ScriptedHttpServer service([&next](const SeenRequest&) { return next; });
    const RefusingLoopbackPort closed;
    const QString refused = closed.Url();
    const struct {
        const char* name;
        ScriptedAnswer answer;
        bool unreachable;
        const char* shown;
    } cases[] = {
        {"newer", Reply(200, "002001001|2.1.1"), false,
         "notice: There is a new version of Orvenda Survey v2.1.1"},
        {"same", Reply(200, "002001000|2.1.0"), false, "box: Your version is up to date"},
        {"older", Reply(200, "002000009|2.0.9"), false, "box: Your version is up to date"},
        {"not found", Reply(404, "003000000|3.0"), false,
         "box: The version could not be checked: the update server answered with HTTP status 404."},
        {"refused", ScriptedAnswer(), true, "box: The version could not be checked: Connection refused"},
        {"time-out", NoAnswer(), false,
         "box: The version could not be checked: the update server did not answer within 2 seconds."},
    };
    Start();
    for (const bool automatic : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (automatic ? " (automatic on)" : " (automatic off)"));
            ModFuncionesOV::PreferenciasVigentes()->AsignarVersionPrograma("2.1.0", automatic);
            next = c.answer;
            prefs = std::make_shared<ScriptedPreferencesServices>(c.unreachable ? refused : service.Url(""),
                                                                  2000);
            winPreferencias* window = OpenPreferences();
            window->lbPreferencias()->setCurrentRow(winPreferencias::kPaginaActualizaciones);
            ASSERT_TRUE(window->pbActualizarAhora()->isEnabled());
            scope.boxes().shown.clear();
            QStringList shown;
            const ModalWatch<winNuevaVersion> watch([&shown, window](winNuevaVersion& notice) {
                EXPECT_EQ(notice.parentWidget(), window);
                shown << "notice: " + notice.stTexto()->text();
                notice.reject();
            });
            const qsizetype asked = service.requests.size();
            QTest::mouseClick(window->pbActualizarAhora(), Qt::LeftButton);
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return !shown.isEmpty() || !scope.boxes().shown.empty(); }, 20000));
            for (const MessageBoxRequest& box : scope.boxes().shown) {
                shown << "box: " + box.text;
                EXPECT_EQ(box.title, "Orvenda Survey");
                EXPECT_EQ(box.parent, window);
            }
            EXPECT_EQ(shown, QStringList{c.shown});
            if (!c.unreachable) {
                ASSERT_GT(service.requests.size(), asked);
                EXPECT_EQ(service.requests.last().path, "/upd/?p=zuzidarivedud");
            }
            // The notice (closed without its box ticked) leaves the switch as it was.
            EXPECT_EQ(AutomaticCheck(), automatic);
            window->reject();
        }
    }
}

TEST_F(PreferencesWindowTest, WithoutAnUpdateAddressCheckNowIsOffAndSaysWhy) {
    prefs = std::make_shared<ScriptedPreferencesServices>(QString());
    winPreferencias* window = OpenPreferences();
    window->lbPreferencias()->setCurrentRow(winPreferencias::kPaginaActualizaciones);
    EXPECT_FALSE(window->pbActualizarAhora()->isEnabled());
    EXPECT_EQ(window->stURL()->text(), "This copy was built without an update address: it cannot check.");

    // With one, the page shows the address that the button asks.
    prefs = std::make_shared<ScriptedPreferencesServices>("http://updates.example.org/");
    window = OpenPreferences();
    EXPECT_TRUE(window->pbActualizarAhora()->isEnabled());
    EXPECT_TRUE(window->stURL()->text().contains(">http://updates.example.org/upd/?p=zuzidarivedud</a>"));
}

// However the notice closes, it stores the running version, and its box can only switch the
// automatic check off.
TEST_F(PreferencesWindowTest, TheNoticeStoresTheSwitchHoweverItCloses) {
    Start();
    OpenedAddresses browser;
    const struct {
        const char* way;
        bool automaticBefore;
        bool ticked;
        bool automaticAfter;
        const char* opened;
    } cases[] = {
        {"Go to Web Site", true, false, true, "https://example.org/product"},
        {"Download Application", true, true, false, "https://example.org/download"},
        {"Cancel", true, true, false, nullptr},
        {"close box", true, false, true, nullptr},
        {"Escape", true, true, false, nullptr},
        // Shown by a check the user asked for while the automatic check is off: it stays off.
        {"Cancel", false, false, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.way) + (c.ticked ? ", ticked" : ""));
        ModFuncionesOV::PreferenciasVigentes()->AsignarVersionPrograma("1.0.0", c.automaticBefore);
        browser.opened.clear();
        winNuevaVersion notice("2.2.0", "Orvenda Survey", nullptr, "https://example.org/product",
                               "https://example.org/download");
        notice.show();
        EXPECT_EQ(notice.stTexto()->text(), "There is a new version of Orvenda Survey v2.2.0");
        notice.chkNoMostrarDeNuevo()->setChecked(c.ticked);
        const QString way = c.way;
        if (way == "Go to Web Site") {
            QTest::mouseClick(notice.PushButton1(), Qt::LeftButton);
        } else if (way == "Download Application") {
            QTest::mouseClick(notice.PushButton2(), Qt::LeftButton);
        } else if (way == "Cancel") {
            QTest::mouseClick(notice.pbCancelar(), Qt::LeftButton);
        } else if (way == "close box") {
            notice.close();
        } else {
            QTest::keyClick(&notice, Qt::Key_Escape);
        }
        EXPECT_FALSE(notice.isVisible());
        EXPECT_EQ(browser.opened, c.opened ? QStringList{c.opened} : QStringList());
        Diccionario version;
        ModFuncionesOV::PreferenciasVigentes()->ConsultarVersionPrograma(version);
        EXPECT_EQ(version.value("versionprograma").toString(), "2.1.0");
        EXPECT_EQ(AutomaticCheck(), c.automaticAfter);
    }

    // Without the maker's web address the two buttons have nowhere to go.
    winNuevaVersion bare("2.2.0", "Orvenda Survey", nullptr, QString(), QString());
    EXPECT_FALSE(bare.PushButton1()->isEnabled());
    EXPECT_FALSE(bare.PushButton2()->isEnabled());
    EXPECT_TRUE(bare.pbCancelar()->isEnabled());
}

// After the automatic check the notice follows the switch: off, nothing is shown.
TEST_F(PreferencesWindowTest, TheAutomaticChecksNoticeFollowsTheSwitch) {
    Start();
    int shown = 0;
    const ModalWatch<winNuevaVersion> watch([&shown](winNuevaVersion& notice) {
        ++shown;
        notice.reject();
    });
    ModFuncionesOV::PreferenciasVigentes()->AsignarVersionPrograma("2.1.0", false);
    EXPECT_EQ(gRutinasGlobales::MensajeExisteNuevaVersion("2.2.0"), -1);
    QTest::qWait(50);
    EXPECT_EQ(shown, 0);
    ModFuncionesOV::PreferenciasVigentes()->AsignarVersionPrograma("2.1.0", true);
    EXPECT_EQ(gRutinasGlobales::MensajeExisteNuevaVersion("2.2.0"), 0);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(AutomaticCheck());
}

#include "ManualCheckTest.moc"
