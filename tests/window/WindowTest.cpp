// The survey window offscreen: opening in the Design section, switching sections with their
// toolbars, the status line, the section bars' common mode and the strip, the tips timer, the
// scroll bars of the page picture, Save and the close prompt from the menus, read-only surveys,
// Save As, the first print, the survey settings, the window's jobs and the sections the window makes
// through their registered factories.
#include <gtest/gtest.h>
#include <QAction>
#include <QMenu>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include "WindowFixture.h"
#include "app/widgets/ProgramWindows.h"
#include "common/platform/Job.h"
#include "controls/widgets/DWToolBarButtonWithMenu.h"
#include "controls/widgets/DWToolbar.h"
#include "design/PagePictureCache.h"
#include "design/SkinPageRenderer.h"
#include "design/widgets/DesignCanvas.h"
#include "design/widgets/ccDiseno.h"
#include "design/widgets/winParametrosSurvey.h"
#include "document/DocumentFixtures.h"
#include "preferences/AppState.h"
#include "preferences/PreferencesHolder.h"
#include "preferences/clsPreferencias.h"
#include "section/widgets/SectionContainer.h"
#include "section/widgets/SectionRegistry.h"
#include "support/ModalWatch.h"
#include "window/widgets/SecondaryToolbarStrip.h"

using namespace DocumentWindowRules;

namespace {

ccDiseno& Design(winPrincipal* window) {
    return *static_cast<ccDiseno*>(window->Seccion(kDiseno));
}

TEST_F(SurveyWindowTest, ASurveyOpensInTheDesignSectionWithItsFirstPage) {
    winPrincipal* window = Open(MakeSurvey("Poll.ovs"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Poll.ovs");
    EXPECT_EQ(VisibleWindows(), QStringList{"Poll.ovs"}) << "the start window went";
    EXPECT_EQ(window->minimumSize(), QSize(700, 600));
    EXPECT_EQ(window->SeccionMostrada(), kDiseno);
    EXPECT_TRUE(Pressed(window->DWToolbarPrincipal(), "Design"));
    EXPECT_FALSE(Pressed(window->DWToolbarPrincipal(), "Analysis"));
    EXPECT_TRUE(Checked(MenuItem::VistaDiseno));
    EXPECT_FALSE(Checked(MenuItem::VistaAnalisis));
    EXPECT_TRUE(Checked(MenuItem::VistasPreguntas));
    EXPECT_EQ(window->TextoStatusBar(), "Design");
    EXPECT_FALSE(Item(MenuItem::ArchivoGuardar)->isEnabled());
    EXPECT_TRUE(Item(MenuItem::ArchivoGuardarComo)->isEnabled());
    // The first page is drawn.
    EXPECT_EQ(Design(window).PaginaMostrada(), 1);
    EXPECT_FALSE(Design(window).Canvas().Picture().isNull());
    // Each button is on as its menu item is: the shown section's, the file commands and
    // Preferences on, the other sections' off.
    EXPECT_TRUE(ItemOf(window->DWToolbarPrincipal(), "Flowchart")->Enabled());
    EXPECT_TRUE(ItemOf(window->DWToolbarPrincipal(), "Preferences")->Enabled());
    EXPECT_TRUE(ItemOf(window->DWToolbarPrincipal(), "Save As")->Enabled());
    EXPECT_FALSE(ItemOf(window->DWToolbarPrincipal(), "Save")->Enabled());
    EXPECT_TRUE(ItemOf(window->DWToolBarDiseno(), "Page")->Enabled());
    EXPECT_FALSE(ItemOf(window->DWToolbarInvitacion(), "Invite Users")->Enabled());
    EXPECT_TRUE(Pressed(window->dwAnalyzer(), "View Questions"));
    EXPECT_FALSE(Pressed(window->dwAnalyzer(), "View Details"));
    EXPECT_TRUE(BoxTexts().isEmpty());
}

TEST_F(SurveyWindowTest, PagesAreDrawnWithTheirWidgetsAndEachWindowKeepsItsAnswerAreas) {
    const QString path = MakeSurvey("Poll.ovs");
    LengthenFirstPage(path, 3);
    winPrincipal* window = Open(path);
    ASSERT_NE(window, nullptr);
    EXPECT_NE(dynamic_cast<SkinPageRenderer*>(&PageRenderer::Installed()), nullptr);
    // The three questions' answer areas are kept for the window, and count in the budget.
    PagePictureCache& cache = window->DiccPictures();
    ASSERT_EQ(cache.Count(), 3);
    EXPECT_EQ(CalculoPaginaStructure::TotalKb(), cache.TotalKb());
    const int first = cache.Keys().first();
    const auto kept = cache.Find(first)->MyP;
    // Printing draws its pages anew and keeps nothing of them.
    services->pdf = folder.file("Poll.pdf");
    Item(MenuItem::ArchivoImprimir)->trigger();
    ASSERT_EQ(services->printDialogs, 1);
    EXPECT_EQ(cache.Count(), 3);
    EXPECT_EQ(cache.Find(first)->MyP, kept);
    // A redraw after changes (the preferences, the survey settings) draws every area anew.
    window->RedibujarPagina();
    ASSERT_EQ(cache.Count(), 3);
    EXPECT_NE(cache.Find(first)->MyP, kept);
}

TEST_F(SurveyWindowTest, SwitchingSectionsShowsTheirToolbarsAndKeepsEachSectionsState) {
    const QString path = MakeSurvey("Poll.ovs");
    LengthenFirstPage(path);
    auto renderer = std::make_shared<CountingRenderer>();
    PageRenderer::Install(renderer);
    winPrincipal* window = Open(path);
    ASSERT_NE(window, nullptr);
    QScrollBar* vertical = Design(window).Canvas().VerticalBar();
    ASSERT_TRUE(vertical->isEnabled());
    vertical->setValue(50);
    DWToolbar* bars[] = {window->DWToolBarDiseno(), window->dwAnalyzer(), window->DWToolbarInvitacion()};
    const MenuItem viewItems[] = {MenuItem::VistaDiseno, MenuItem::VistaAnalisis, MenuItem::VistaInvitacion};
    for (int section : {kAnalisis, kInvitaciones, kDiseno, kInvitaciones, kDiseno}) {
        window->BarraAccion("principal", ItemOf(window->DWToolbarPrincipal(), TextoSeccion(section)));
        EXPECT_EQ(window->SeccionMostrada(), section);
        EXPECT_EQ(window->TextoStatusBar(), TextoSeccion(section));
        for (int other = 0; other < kCantidadSecciones; ++other) {
            EXPECT_EQ(window->Seccion(other)->isVisible(), other == section) << section << " " << other;
            EXPECT_EQ(bars[other]->isVisible(), other == section) << section << " " << other;
            EXPECT_FALSE(bars[other]->isHidden()) << "a section bar is never hidden itself";
            EXPECT_EQ(Pressed(window->DWToolbarPrincipal(), TextoSeccion(other)), other == section);
            EXPECT_EQ(Checked(viewItems[other]), other == section);
        }
    }
    // Back in front, the Design section draws the outline's selected page again, from its top.
    EXPECT_EQ(Design(window).PaginaMostrada(), 1);
    EXPECT_EQ(vertical->value(), 0);
    // The section that is shown is not refreshed again, and its button stays pressed.
    const int drawn = renderer->pages;
    window->BarraAccion("principal", ItemOf(window->DWToolbarPrincipal(), "Design"));
    Item(MenuItem::VistaDiseno)->trigger();
    EXPECT_EQ(renderer->pages, drawn);
    EXPECT_TRUE(Pressed(window->DWToolbarPrincipal(), "Design"));
    // The View menu switches too.
    Item(MenuItem::VistaAnalisis)->trigger();
    EXPECT_EQ(window->SeccionMostrada(), kAnalisis);
}

TEST_F(SurveyWindowTest, TheStatusLineShowsTheItemUnderThePointerOrTheSection) {
    winPrincipal* window = Open(MakeSurvey("Poll.ovs"));
    ASSERT_NE(window, nullptr);
    window->BarraEntrarItem("principal", ItemOf(window->DWToolbarPrincipal(), "Print"));
    EXPECT_EQ(window->TextoStatusBar(), "Print");
    window->BarraSalirItem();
    EXPECT_EQ(window->TextoStatusBar(), "Design");
    window->CambiarVista(kInvitaciones);
    auto* invite =
        qobject_cast<DWToolBarButtonWithMenu*>(ItemOf(window->DWToolbarInvitacion(), "Invite Users"));
    ASSERT_NE(invite, nullptr);
    invite->Choice = SupportMenuRows::Row("Manually...", 4);
    window->BarraEntrarItem("invitacion", invite);
    EXPECT_EQ(window->TextoStatusBar(), "Invite Users");
    window->BarraSalirItem();
    EXPECT_EQ(window->TextoStatusBar(), "Invitations");
    window->MensajeStatusBar("Sending 3 of 40");
    EXPECT_EQ(window->TextoStatusBar(), "Sending 3 of 40");
}

TEST_F(SurveyWindowTest, TheShownSectionsBarGivesItsModeToTheOtherTwoAndTheStripFollows) {
    winPrincipal* window = Open(MakeSurvey("Poll.ovs"));
    ASSERT_NE(window, nullptr);
    window->DWToolBarDiseno()->SetMode(3);
    window->BarraModoCambiado("diseno", 3);
    EXPECT_EQ(window->dwAnalyzer()->Mode(), 3);
    EXPECT_EQ(window->DWToolbarInvitacion()->Mode(), 3);
    EXPECT_EQ(ModFuncionesOV::PreferenciasVigentes()->ConsultarModoToolbarSecundario("diseno"), 3);
    SecondaryToolbarStrip* strip = window->cvBarraToolbarSecundario();
    EXPECT_EQ(strip->geometry(), QRect(-22, window->DWToolBarDiseno()->parentWidget()->parentWidget()->y(),
                                       10, window->DWToolBarDiseno()->height()));
    // A mode change of a bar whose section is not shown changes no other bar.
    window->BarraModoCambiado("analisis", 1);
    EXPECT_EQ(window->DWToolBarDiseno()->Mode(), 3);
    EXPECT_EQ(window->DWToolbarInvitacion()->Mode(), 3);
    // The main bar's mode is stored for windows to come; this one keeps its own.
    window->BarraModoCambiado("principal", 4);

    // The stored mode is the last one chosen on any section bar, and a window opened later takes it.
    winPrincipal* second = Open(MakeSurvey("Second.ovs"));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->DWToolBarDiseno()->Mode(), 1);
    EXPECT_EQ(second->dwAnalyzer()->Mode(), 1);
    EXPECT_EQ(second->DWToolbarPrincipal()->Mode(), 4);
    EXPECT_EQ(window->DWToolbarPrincipal()->Mode(), 0);

    // The strip's dot toggles the section toolbars of every window; outside it nothing happens.
    strip->MouseDown(11, 0);
    strip->MouseDown(0, 11);
    EXPECT_TRUE(second->DWToolBarDiseno()->isVisible());
    strip->MouseDown(10, 10);
    EXPECT_FALSE(window->DWToolBarDiseno()->isVisible());
    EXPECT_FALSE(second->DWToolBarDiseno()->isVisible());
    EXPECT_FALSE(Checked(MenuItem::VistaBarraHerramientaSecundaria));
    Item(MenuItem::VistaBarraHerramientaSecundaria)->trigger();
    EXPECT_TRUE(window->DWToolBarDiseno()->isVisible());
}

TEST_F(SurveyWindowTest, TheTipsTimerFiresOnceAfterOpeningAndNeverAfterTheWindowClosed) {
    Start();
    ModFuncionesOV::PreferenciasVigentes()->AsignarValorMostrarTips(true);
    winPrincipal* window = Open(MakeSurvey("Poll.ovs"));
    ASSERT_NE(window, nullptr);
    QTimer* timer = window->TimerParaWinTips();
    EXPECT_TRUE(timer->isSingleShot());
    EXPECT_EQ(timer->interval(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return services->tips == 1; }, kEventLimitMs));
    EXPECT_FALSE(timer->isActive());
    QTest::qWait(30);
    EXPECT_EQ(services->tips, 1);

    // Closed before the timer came round: no tip.
    ASSERT_TRUE(app->AbrirVentanaDocumento(MakeSurvey("Closed.ovs"), true));
    winPrincipal* closed = Window();
    ASSERT_NE(closed, nullptr);
    EXPECT_TRUE(closed->TimerParaWinTips()->isActive());
    closed->close();
    QTest::qWait(30);
    EXPECT_EQ(services->tips, 1);

    // With the preference off, no tip.
    ModFuncionesOV::PreferenciasVigentes()->AsignarValorMostrarTips(false);
    ASSERT_NE(Open(MakeSurvey("Quiet.ovs")), nullptr);
    QTest::qWait(30);
    EXPECT_EQ(services->tips, 1);
}

TEST_F(SurveyWindowTest, TheScrollBarsFollowThePictureSize) {
    const QString path = MakeSurvey("Poll.ovs");
    LengthenFirstPage(path);
    winPrincipal* window = Open(path);
    ASSERT_NE(window, nullptr);
    DesignCanvas& view = Design(window).Canvas();
    // The picture is drawn again once the resize has ended; the wait ends on what it shows.
    auto settle = [&](int height, bool scrolls) {
        window->resize(800, height);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !view.Picture().isNull() && view.VerticalBar()->isEnabled() == scrolls; },
            kEventLimitMs))
            << height;
    };
    settle(640, true);
    const QImage& picture = view.Picture();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.width(), view.Canvas()->width()) << "drawn for the canvas's width";
    EXPECT_GT(picture.height(), view.Canvas()->height());
    EXPECT_TRUE(view.VerticalBar()->isEnabled());
    EXPECT_EQ(view.VerticalBar()->maximum(), view.Picture().height() - view.Canvas()->height());
    EXPECT_FALSE(view.HorizontalBar()->isEnabled());

    settle(2400, false);
    EXPECT_GE(view.Canvas()->height(), view.Picture().height());
    EXPECT_FALSE(view.VerticalBar()->isEnabled());
    EXPECT_EQ(view.VerticalBar()->maximum(), 0);
}

TEST_F(SurveyWindowTest, SaveAndTheClosePromptFromTheMenus) {
    const QString path = MakeSurvey("Poll.ovs");
    winPrincipal* window = Open(path);
    ASSERT_NE(window, nullptr);
    AddPage(window, "Saved");
    EXPECT_EQ(window->windowTitle(), "Poll.ovs *");
    ASSERT_TRUE(Item(MenuItem::ArchivoGuardar)->isEnabled());
    Item(MenuItem::ArchivoGuardar)->trigger();
    EXPECT_EQ(window->windowTitle(), "Poll.ovs");
    EXPECT_FALSE(Item(MenuItem::ArchivoGuardar)->isEnabled());
    {
        Database other;
        ASSERT_TRUE(other.Connect(path, Database::OpenMode::ReadOnly));
        EXPECT_EQ(Rows(other, "SELECT nombre FROM pagddatos WHERE nombre = 'Saved'"), QStringList{"Saved"});
    }
    const QByteArray saved = FileBytes(path);

    // Cancel keeps the window, its title and its change.
    AddPage(window, "Discarded");
    scope.boxes().Answer(MessageBoxOutcome::Other);
    Item(MenuItem::ArchivoCerrar)->trigger();
    EXPECT_EQ(BoxTexts(), QStringList{"Save changes in \"Poll.ovs\"?"});
    ASSERT_EQ(Window(), window);
    EXPECT_EQ(window->windowTitle(), "Poll.ovs *");
    EXPECT_TRUE(Item(MenuItem::ArchivoGuardar)->isEnabled());

    // Don't Save: the file is as saved, and the start window comes back.
    scope.boxes().Answer(MessageBoxOutcome::Alternate);
    Item(MenuItem::ArchivoCerrar)->trigger();
    QTest::qWait(10);
    EXPECT_TRUE(app->VentanasDocumento().empty());
    EXPECT_EQ(VisibleWindows(), QStringList{"Orvenda Survey"});
    EXPECT_EQ(FileBytes(path), saved);
}

TEST_F(SurveyWindowTest, AReadOnlySurveySaysSoAndRefusesToWrite) {
    Start();
    winPrincipal* window = Open(MakeReadOnlySurvey("Poll.ovs"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Poll.ovs (Read-Only)");
    EXPECT_FALSE(window->ArchivoEscribible());
    window->NecesarioGuardar();
    EXPECT_EQ(window->windowTitle(), "Poll.ovs (Read-Only)");
    EXPECT_FALSE(window->PuedeEscribir());
    EXPECT_EQ(BoxTexts(), QStringList{"Error: This file is read only, this operation is not permitted."});
}

TEST_F(SurveyWindowTest, SaveAsMovesTheWindowToTheCopyWithTheChanges) {
    const QString path = MakeSurvey("Poll.ovs");
    winPrincipal* window = Open(path);
    ASSERT_NE(window, nullptr);
    const QByteArray saved = FileBytes(path);
    AddPage(window, "Copied");

    // The save dialog cancelled: nothing changes.
    window->BarraAccion("principal", ItemOf(window->DWToolbarPrincipal(), "Save As"));
    EXPECT_EQ(window->ArchivoSurvey(), path);
    EXPECT_TRUE(window->NecesitaGuardar());
    // A folder that does not exist: the copy fails, the window keeps its file and its change.
    dialogs->answers = {folder.file("missing/Copy.ovs")};
    window->GuardarComo();
    EXPECT_FALSE(BoxTexts().isEmpty());
    EXPECT_EQ(window->ArchivoSurvey(), path);
    EXPECT_TRUE(window->NecesitaGuardar());

    const QString copy = folder.file("Copy.ovs");
    dialogs->answers = {copy};
    window->GuardarComo();
    EXPECT_TRUE(BoxTexts().isEmpty());
    EXPECT_EQ(window->ArchivoSurvey(), copy);
    EXPECT_EQ(window->windowTitle(), "Copy.ovs");
    EXPECT_FALSE(window->NecesitaGuardar());
    EXPECT_EQ(Rows(*window->DBLite(), "SELECT nombre FROM pagddatos WHERE nombre = 'Copied'"),
              QStringList{"Copied"});
    EXPECT_EQ(FileBytes(path), saved);
    QStringList windows;
    for (QAction* item : app->MenuBar().Menu(MenuItem::VentanasMenu)->actions()) {
        windows << item->text();
    }
    EXPECT_EQ(windows, QStringList{"Copy.ovs"});
    EXPECT_EQ(Design(window).PaginaMostrada(), 1);
}

TEST_F(SurveyWindowTest, TheFirstPrintAsksForAPageSetupAndEachSectionPrintsItsOwn) {
    winPrincipal* window = Open(MakeSurvey("Poll.ovs"));
    ASSERT_NE(window, nullptr);
    window->CambiarVista(kInvitaciones);
    EXPECT_FALSE(Item(MenuItem::ArchivoImprimir)->isEnabled()) << "the Invitations section offers no print";
    services->acceptPageSetup = false;
    window->Imprimir();
    EXPECT_EQ(services->pageSetups, 1);
    EXPECT_EQ(app->MyPrinterSetup(), nullptr);
    services->acceptPageSetup = true;
    window->Imprimir();
    EXPECT_EQ(services->pageSetups, 2);
    ASSERT_NE(app->MyPrinterSetup(), nullptr);
    EXPECT_EQ(services->printDialogs, 0) << "the Invitations section prints nothing";
    // Without questions the Analysis section shows a page's preview and prints as Design does.
    window->CambiarVista(kAnalisis);
    services->pdf = folder.file("Preview.pdf");
    window->Imprimir();
    EXPECT_EQ(services->printDialogs, 1);
    EXPECT_TRUE(FileBytes(services->pdf).startsWith("%PDF"));

    window->CambiarVista(kDiseno);
    services->pdf = folder.file("Poll.pdf");
    window->Imprimir();
    EXPECT_EQ(services->pageSetups, 2);
    EXPECT_EQ(services->printDialogs, 2);
    EXPECT_EQ(app->MyPrinterSetup()->resolution(), 72);
    EXPECT_TRUE(FileBytes(services->pdf).startsWith("%PDF"));
}

TEST_F(SurveyWindowTest, TheSurveySettingsOpenAtTheirField) {
    winPrincipal* window = Open(MakeSurvey("Poll.ovs"));
    ASSERT_NE(window, nullptr);
    window->AbrirParametrosEncuesta(1, DesignField::InvitationCodeLabel, "Your code");
    EXPECT_EQ(services->settings,
              QStringList{
                  QStringLiteral("1|%1|Your code").arg(static_cast<int>(DesignField::InvitationCodeLabel))});
    // By default the program's own settings window, modal for the survey window.
    window->TimerParaWinTips()->stop();
    SurveyWindowServices::Install(nullptr);
    int tab = -1;
    ModalWatch<winParametrosSurvey> watch([&tab, window](winParametrosSurvey& dialog) {
        EXPECT_EQ(dialog.parentWidget(), window);
        tab = dialog.tpParametrosEncuesta()->currentIndex();
        dialog.reject();
    });
    window->AbrirParametrosEncuesta(2, DesignField::None, "");
    EXPECT_EQ(tab, 2);
    EXPECT_TRUE(BoxTexts().isEmpty());
}

// A job of the window that reads the document in every slice.
class ReadingJob final : public Job {
  public:
    explicit ReadingJob(winPrincipal* window) : Job(window), window_(window) {}

  protected:
    Step RunSlice() override {
        Rows(*window_->DBLite(), "SELECT count(*) FROM pagddatos");
        return Step::Again;
    }

  private:
    winPrincipal* window_;
};

TEST_F(SurveyWindowTest, AWindowStopsItsJobsBeforeItsConnectionCloses) {
    winPrincipal* window = Open(MakeSurvey("Poll.ovs"));
    ASSERT_NE(window, nullptr);
    auto* job = new ReadingJob(window);
    bool connectedAtTheEnd = false;
    QObject::connect(job, &Job::Finished, [&](const Outcome&) {
        connectedAtTheEnd = window->DBLite() != nullptr && window->DBLite()->IsConnected();
    });
    job->Start();
    QTest::qWait(10);
    ASSERT_TRUE(job->IsRunning());
    window->close();
    EXPECT_TRUE(connectedAtTheEnd);
    QTest::qWait(10);
}

// A section of the test's own: what the window asks of it.
class RecordingSection final : public SectionContainer {
  public:
    explicit RecordingSection(SectionHost& window) : SectionContainer(window, kInvitaciones) {}
    void DocumentoAbierto() override { calls << QStringLiteral("opened"); }
    void Mostrarme() override { calls << QStringLiteral("shown"); }
    void EjecutarComando(MenuItem item, const QVariant&) override { calls << QString(Nombre(item)); }
    QString TextoEstado() const override { return QStringLiteral("Recording"); }
    QStringList calls;
};

// The program's sections are registered again however the test ends.
struct ProgramSectionsAgain {
    ~ProgramSectionsAgain() { RegistrarSeccionesDeEncuesta(); }
};

TEST_F(SurveyWindowTest, TheWindowMakesTheRegisteredSectionsAndLeavesAnUnregisteredOneEmpty) {
    Start();
    const ProgramSectionsAgain again;
    SectionRegistry::Registrar(kDiseno, nullptr);
    SectionRegistry::Registrar(kAnalisis, nullptr);
    RecordingSection* recording = nullptr;
    SectionRegistry::Registrar(kInvitaciones, [&recording](SectionHost& host) {
        recording = new RecordingSection(host);
        return recording;
    });
    const QString path = MakeSurvey("Poll.ovs");
    winPrincipal* window = Open(path);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(recording, nullptr);
    EXPECT_EQ(window->Seccion(kInvitaciones), recording);
    EXPECT_EQ(&recording->Window(), static_cast<SectionHost*>(window));
    for (const int section : {kDiseno, kAnalisis}) {
        EXPECT_EQ(window->Seccion(section)->metaObject(), &SectionContainer::staticMetaObject);
        EXPECT_EQ(window->Seccion(section)->Section(), section);
    }
    EXPECT_EQ(recording->calls, QStringList{"opened"});

    window->CambiarVista(kInvitaciones);
    window->MensajeStatusBar({});
    EXPECT_EQ(window->TextoStatusBar(), "Recording");
    window->EjecutarItem(MenuItem::InvitacionConfigurarCorreo);
    EXPECT_EQ(recording->calls, (QStringList{"opened", "shown", "InvitacionConfigurarCorreo"}));
    // An empty section shows its caption and falls back on the window's own commands.
    window->CambiarVista(kAnalisis);
    window->MensajeStatusBar({});
    EXPECT_EQ(window->TextoStatusBar(), TextoSeccion(kAnalisis));
    EXPECT_TRUE(window->Seccion(kAnalisis)->ComandoDisponible(MenuItem::BaseDatosDepurar));

    // Without the Analysis section nobody builds or draws respondent details.
    ModFuncionesOV::OrganizarPreguntasDetalle(*window);
    EXPECT_EQ(window->MyDetalleJob(), nullptr);
    EXPECT_EQ(window->NuevoDibujoDetalle(), nullptr);
    // The window's own work goes on: a change is saved.
    AddPage(window, "Second");
    ASSERT_TRUE(window->NecesitaGuardar());
    EXPECT_TRUE(window->Guardar());
    EXPECT_FALSE(window->NecesitaGuardar());
    window->close();
    EXPECT_TRUE(BoxTexts().isEmpty());
}

}  // namespace
