// The survey window's view helpers over recording views: the flowchart windows redrawn, exactly
// one details builder left running, the details' header switches taken from the preferences,
// and an outline opened or closed as a whole.
#include <gtest/gtest.h>

#include <QStringList>

#include "preferences/PreferencesHolder.h"
#include "preferences/clsPreferencias.h"
#include "section/ModFuncionesOVVistas.h"

using namespace ModFuncionesOV;

namespace {

// The fakes below append what they are asked to do here in call order, so a test can compare one
// whole sequence and catch a missing, extra or misplaced call. SetUp empties it before each test;
// a test that checks in several stages also clears it between them.
QStringList gLog;

class Diagram final : public VistaDiagrama {
  public:
    // Registration is tied to the object's lifetime: constructing a Diagram stands for opening a
    // window, and resetting its unique_ptr for closing it.
    explicit Diagram(QString name) : name_(std::move(name)) { RegistrarVistaDiagrama(this); }
    ~Diagram() override { RetirarVistaDiagrama(this); }
    void DiagramaDibujar() override {
        gLog << name_ + " draw";
        // Points at a test's own unique_ptr. Resetting it here destroys another diagram, whose
        // destructor deregisters it while RefrescarWinDiagrama is still walking the open views.
        if (closeWhileDrawing) {
            closeWhileDrawing->reset();
        }
    }
    void RepintarLienzo() override { gLog << name_ + " repaint"; }
    std::unique_ptr<Diagram>* closeWhileDrawing = nullptr;

  private:
    QString name_;
};

class Builder final : public ConstructorDetalle {
  public:
    // The number tells builders apart in the log, so a kill can be matched to the run it ends.
    explicit Builder(int number) : number_(number) {}
    void Run() override { gLog << QStringLiteral("run %1").arg(number_); }
    void Kill() override { gLog << QStringLiteral("kill %1").arg(number_); }

  private:
    int number_;
};

class Drawer final : public DibujoDetalle {
  public:
    void SetUsuarioID(int susid) override { gLog << QStringLiteral("user %1").arg(susid); }
    void SetColocarID(bool on) override { Set("id", on); }
    void SetColocarIP(bool on) override { Set("ip", on); }
    void SetColocarFecha(bool on) override { Set("date", on); }
    void SetColocarPuntos(bool on) override { Set("points", on); }
    void SetColocarNombre(bool on) override { Set("name", on); }
    void SetColocarEmail(bool on) override { Set("email", on); }
    void SetColocarExtra(bool on) override { Set("extra", on); }
    // An uneven 4 by 3 size lets the test recognise that the image returned by
    // DibujarDetalleUsuario is this one.
    QImage Detalle() override { return QImage(4, 3, QImage::Format_RGB32); }

  private:
    static void Set(const char* what, bool on) { gLog << QStringLiteral("%1 %2").arg(what).arg(on); }
};

class Window final : public VentanaDetalles {
  public:
    // Hands out a reference to the owning slot, so the code under test can look at the running
    // builder and put another in its place. The test reads the same slot afterwards.
    std::unique_ptr<ConstructorDetalle>& MyDetalleJob() override { return builder; }
    std::unique_ptr<ConstructorDetalle> NuevoConstructorDetalle() override {
        // Counts up before use, so the first builder is number 1.
        return std::make_unique<Builder>(++made);
    }
    std::unique_ptr<DibujoDetalle> NuevoDibujoDetalle() override { return std::make_unique<Drawer>(); }
    std::unique_ptr<ConstructorDetalle> builder;
    int made = 0;
};

class Outline final : public ListaEsquema {
  public:
    void SetExpandirTodos(bool expand) override { gLog << QStringLiteral("all %1").arg(expand); }
    void Ordenar(bool expand) override { gLog << QStringLiteral("rebuild %1").arg(expand); }
    int ListCount() const override { return rows; }
    void SetListIndex(int row) override { gLog << QStringLiteral("select %1").arg(row); }
    // The row count is set by the test; 0 stands for an empty outline.
    int rows = 0;
};

class Views : public ::testing::Test {
  protected:
    void SetUp() override { gLog.clear(); }
    // The preferences holder outlives a test, so it is emptied here to keep one test's switches
    // from reaching the next.
    void TearDown() override { SetMyclsPreferencias(nullptr); }
};

TEST_F(Views, TheOpenFlowchartsAreRedrawnInTheOrderTheyOpened) {
    RefrescarWinDiagrama();
    EXPECT_TRUE(gLog.isEmpty());
    EXPECT_FALSE(HayVistaDiagrama());
    auto first = std::make_unique<Diagram>("first");
    auto second = std::make_unique<Diagram>("second");
    auto third = std::make_unique<Diagram>("third");
    EXPECT_TRUE(HayVistaDiagrama());
    RefrescarWinDiagrama();
    EXPECT_EQ(gLog, (QStringList{"first draw", "first repaint", "second draw", "second repaint", "third draw",
                                 "third repaint"}));
    // One closed, and one closing another while it draws: neither is reached.
    gLog.clear();
    second.reset();
    // The second diagram is already gone and the third goes during the first's draw, so the log
    // ends after the first's repaint. The first stays registered until its own reset.
    first->closeWhileDrawing = &third;
    RefrescarWinDiagrama();
    EXPECT_EQ(gLog, (QStringList{"first draw", "first repaint"}));
    EXPECT_TRUE(HayVistaDiagrama());
    first.reset();
    EXPECT_FALSE(HayVistaDiagrama()) << "every flowchart closed";
}

TEST_F(Views, TwoRestartsOfTheDetailsBuilderLeaveTheSecondRunning) {
    Window window;
    OrganizarPreguntasDetalle(window);
    OrganizarPreguntasDetalle(window);
    // The first call finds no builder and kills nothing. The second must kill number 1 before
    // number 2 runs, so two never run together.
    EXPECT_EQ(gLog, (QStringList{"run 1", "kill 1", "run 2"}));
    ASSERT_NE(window.builder, nullptr);
    window.builder->Kill();
    EXPECT_EQ(gLog.last(), "kill 2") << "the window keeps the second";
}

TEST_F(Views, TheDetailsHeaderFollowsThePreferences) {
    auto preferences = std::make_shared<clsPreferencias>();
    preferences->LoadFile(QString());
    SetMyclsPreferencias(preferences);
    const struct {
        bool on;
        const char* expected;
    } cases[] = {{true, "1"}, {false, "0"}};
    // Both values are tried, so a switch stuck at either one fails. The user comes first in the
    // expected log, then the seven switches in a fixed order.
    for (const auto& c : cases) {
        preferences->AsignarValorVistaDetalleIDUsuario(c.on);
        preferences->AsignarValorVistaDetalleDireccionIP(c.on);
        preferences->AsignarValorVistaDetalleFecha(c.on);
        preferences->AsignarValorVistaDetallePuntos(c.on);
        preferences->AsignarValorVistaDetalleNombre(c.on);
        preferences->AsignarValorVistaDetalleEmail(c.on);
        preferences->AsignarValorVistaDetalleExtra(c.on);
        gLog.clear();
        Window window;
        EXPECT_EQ(DibujarDetalleUsuario(12, window).size(), QSize(4, 3));
        QStringList expected{"user 12"};
        for (const char* what : {"id", "ip", "date", "points", "name", "email", "extra"}) {
            expected << QStringLiteral("%1 %2").arg(what, c.expected);
        }
        EXPECT_EQ(gLog, expected);
    }
    // Only the name on: the others stay off.
    preferences->AsignarValorVistaDetalleNombre(true);
    gLog.clear();
    Window window;
    // The filter keeps log lines containing a blank followed by 1. User 3 is used because "user
    // 12" would match as well; the loop's last pass left the switches off.
    DibujarDetalleUsuario(3, window);
    EXPECT_EQ(gLog.filter(" 1"), QStringList{"name 1"});
}

TEST_F(Views, AnOutlineIsOpenedOrClosedAsAWholeAndItsFirstRowSelected) {
    Window window;
    Outline outline;
    // With either pointer null the call must return before touching the outline.
    ExpandirTodosEnLaLista(nullptr, &outline, true);
    ExpandirTodosEnLaLista(&window, nullptr, true);
    EXPECT_TRUE(gLog.isEmpty());
    ExpandirTodosEnLaLista(&window, &outline, true);
    EXPECT_EQ(gLog, (QStringList{"all 1", "rebuild 1"})) << "an empty outline selects nothing";
    gLog.clear();
    outline.rows = 3;
    // The same flag must reach both the expansion and the rebuild, and row 0 is selected last,
    // once there are rows to select.
    ExpandirTodosEnLaLista(&window, &outline, false);
    EXPECT_EQ(gLog, (QStringList{"all 0", "rebuild 0", "select 0"}));
}

}  // namespace
