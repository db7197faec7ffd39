// The Chart Settings window of a question in a real survey window, offscreen, opened from the
// chart's context menu: what it opens on, the enabling as the kind changes, the settings it
// stores and the chart drawn again with them (a pie, bars without borders, the line's markers),
// the limits refused with their messages, all charts at once, the number fields' keys, and a
// read-only survey that refuses OK and stays byte for byte as it was; and the Matrix Chart Settings
// window of a matrix group without a chart row.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>

#include "AnalysisViewFixture.h"
#include "analysis/widgets/ChartCanvas.h"
#include "analysis/widgets/PaginaMatriz.h"
#include "analysis/widgets/PaginaPregunta.h"
#include "analysis/widgets/ccSeccionAnalyzer.h"
#include "analysis/widgets/winPropiedadesChart.h"
#include "analysis/widgets/winPropiedadesChartMatriz.h"
#include "design/widgets/clsListBoxIndice.h"
#include "document/DocumentFixtures.h"
#include "document/SurveyDocument.h"

namespace {

using namespace DocumentWindowRules;

// Place of question 10 in the outline list, counted from 0. It follows from the rows that Survey()
// inserts, so a question placed before it there would move it.
constexpr int kRowQ10 = 1;
// A colour the chart must not use for anything else: the tests count its pixels to tell whether
// the bars or the line are drawn, and expect 0 of them on a pie.
const QColor kMagenta(255, 0, 255);
const QString kItem = QStringLiteral("Question Chart Settings...");

// Shared steps of the tests: build a survey file, open it with question 10 selected, act in the
// modal window, then read the stored row and the pixels of the redrawn chart.
class ChartSettingsWindowTest : public AnalysisViewTest {
  protected:
    void TearDown() override {
        // The picker is set by a static call and so outlives the window; without this reset a
        // later test would still get magenta from it.
        winPropiedadesChart::SetColorPicker({});
        SurveyWindowTest::TearDown();
    }
    // The results store's survey: single choice 10 (Red 3, Green 1, Blue 1), multiple choice 20
    // and open text 30 on the first page, six respondents.
    QString Survey() {
        // The file gets its own page id, so the questions below take it through %1 instead of a
        // fixed number.
        SurveyFilling survey(MakeSurvey(QStringLiteral("Chart.ovs")));
        const QString page = survey.Pages().value(0);
        survey.Run(QStringLiteral(
                       "INSERT INTO preddatos (preid, pagid, nombre, pregunta, tipid, obligatorio, orden, "
                       "atributo) VALUES (10, %1, 'Q10', 'Which colour?', 3, 0, 1, '0'), (20, %1, 'Q20', "
                       "'What do you drink?', 5, 0, 2, '0'), (30, %1, 'Q30', 'Anything else?', 1, 0, 3, '')")
                       .arg(page));
        // The answers get resid 101 to 103, and their page is read from the question's own row, so
        // the two cannot disagree.
        survey.Run(
            "INSERT INTO resddatos (resid, preid, pagid, etiqueta, valor) SELECT 100 + n, 10, pagid, label, "
            "0 "
            "FROM (SELECT 1 AS n, 'Red' AS label UNION ALL SELECT 2, 'Green' UNION ALL SELECT 3, 'Blue'), "
            "(SELECT pagid FROM preddatos WHERE preid = 10)");
        survey.Run(
            "INSERT INTO resddatos (resid, preid, pagid, etiqueta, valor) SELECT 200 + n, 20, pagid, label, "
            "0 "
            "FROM (SELECT 1 AS n, 'Tea' AS label UNION ALL SELECT 2, 'Coffee' UNION ALL SELECT 3, 'Water'), "
            "(SELECT pagid FROM preddatos WHERE preid = 20)");
        // A matrix group of two rows after them, created without a chart row.
        survey.Run(
            QStringLiteral(
                "INSERT INTO preddatos (preid, pagid, nombre, pregunta, tipid, obligatorio, orden, "
                "atributo) VALUES (60, %1, 'M1', 'Taste', 9, 0, 4, '0'), (61, %1, 'M2', 'Price', 9, 0, "
                "5, '0')")
                .arg(page));
        // The matrix has an id of its own, 7. The predmatriz rows below tie questions 60 and 61 to
        // it, and its chart settings are later looked up by that matid, not by a question.
        survey.Run(
            "INSERT INTO predmatriznombre(matid, nombre, titulo, estilo) VALUES (7, 'Rating', 'Rate us', "
            "'')");
        survey.Run("INSERT INTO predmatriz(preid, matid) VALUES (60, 7), (61, 7)");
        survey.ImportReplies();
        return survey.Saved();
    }
    ccSeccionAnalyzer* Open(const QString& path) {
        ccSeccionAnalyzer* section = OpenAnalysisToOneDecimal(path);
        // A null section is passed on for the caller to assert. Otherwise question 10 is selected
        // here, because the menu command and Chart() work on the question being shown.
        if (section != nullptr) {
            section->lbEsquema().SetListIndex(kRowQ10);
        }
        return section;
    }
    // Opens the window through the chart's menu item and acts in it while it is shown; a window
    // still open afterwards is cancelled. False when no window came up.
    static bool InDialog(ccSeccionAnalyzer* section, const std::function<void(winPropiedadesChart&)>& act) {
        // The menu command does not return until the window is closed, so act has to be handed
        // over before the command runs. Once this returns, the stored settings and the new picture
        // can be read.
        return ActInModal(act, [section] {
            section->AccionesContextualMenuEsquema(ccSeccionAnalyzer::ComandoContextual::ConfigurarChart);
        });
    }
    // Reads the database of the open window, not the file, so a setting is seen as soon as OK has
    // stored it and before the survey is saved. The column name goes into the SQL text as it
    // stands.
    static QString Stored(winPrincipal& window, const QString& column, int preid = 10) {
        return Scalar(*window.DBLite(),
                      QStringLiteral("SELECT %1 FROM predgrafico WHERE preid = %2").arg(column).arg(preid));
    }
    // Ask for the picture again after each window, since accepted settings draw the chart anew.
    static const QImage& Chart(ccSeccionAnalyzer* section) {
        return section->paginaPregunta().cvChart().Picture();
    }
    // Counts exact matches only: a pixel blended with its neighbour at a smoothed edge is left
    // out. The alpha is ignored, because rgb() gives an opaque value on both sides. A null picture
    // has no pixels and counts 0.
    static int Count(const QImage& picture, const QColor& color) {
        int n = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                n += picture.pixelColor(x, y).rgb() == color.rgb() ? 1 : 0;
            }
        }
        return n;
    }
    // Whether a square of side n of the colour stands somewhere in the picture.
    static bool HasBlock(const QImage& picture, const QColor& color, int n) {
        // Each possible top left corner is tried, so with a height of 100 and n = 8 the rows 0 to
        // 92 are visited. A picture smaller than the square gives false, and the inner loops stop
        // at the first pixel of another colour.
        for (int y = 0; y + n <= picture.height(); ++y) {
            for (int x = 0; x + n <= picture.width(); ++x) {
                bool full = true;
                for (int dy = 0; dy < n && full; ++dy) {
                    for (int dx = 0; dx < n && full; ++dx) {
                        full = picture.pixelColor(x + dx, y + dy).rgb() == color.rgb();
                    }
                }
                if (full) {
                    return true;
                }
            }
        }
        return false;
    }
    static QByteArray Sha256(const QString& path) {
        QFile file(path);
        // An EXPECT, because ASSERT cannot be used in a function that returns a value. After a
        // failed open the hash is that of no bytes, and the test is already marked as failed.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    }
};

// Colours the bars first, so that the later change to a pie can be seen in the pixels as well as
// in the stored row, and ends with a cancelled change.
TEST_F(ChartSettingsWindowTest, ThePieChosenIsStoredAndDrawn) {
    ccSeccionAnalyzer* section = Open(Survey());
    ASSERT_NE(section, nullptr);
    winPrincipal& window = WindowOf(*section);
    EXPECT_TRUE(ccSeccionAnalyzer::Textos(section->cmGraficoItems()).contains(kItem));
    EXPECT_TRUE(ccSeccionAnalyzer::Textos(section->LlenarContextualMenuEsquema()).contains(kItem));
    // Answers the click on the colour field at once with magenta, whatever the current colour is,
    // so no second window has to be handled.
    winPropiedadesChart::SetColorPicker([](const QColor&) { return kMagenta; });
    ASSERT_TRUE(InDialog(section, [](winPropiedadesChart& w) {
        w.cvColorChart()->update();
        QTest::mouseClick(w.cvColorChart(), Qt::LeftButton);
        w.pbOK()->click();
    }));
    EXPECT_EQ(Stored(window, "colorgrafico"), "255,0,255");
    const int barPixels = Count(Chart(section), kMagenta);
    EXPECT_GT(barPixels, 1000) << "the bars take the new colour";

    // Read before the change, to show afterwards that OK without the choice for all charts writes
    // to question 10 alone.
    const QString otherKind = Stored(window, "tipo", 20);
    // Filled inside the window and compared after it has closed: the title, the current kind, then
    // the tab texts in order.
    QStringList seen;
    ASSERT_TRUE(InDialog(section, [&seen](winPropiedadesChart& w) {
        seen << w.windowTitle() << w.pmTipoChart()->currentText();
        for (int tab = 0; tab < w.tpChart()->count(); ++tab) {
            seen << w.tpChart()->tabText(tab);
        }
        EXPECT_TRUE(w.cbBorde()->isEnabled());
        EXPECT_FALSE(w.lbTipoConeccion()->isEnabled());
        // Filling the fields from the stored row must not count as a change, even now that the row
        // holds the colour set a moment ago.
        EXPECT_FALSE(w.Draft().AlgunCambio());
        // The handlers run within this call, so the enabling can be checked on the next line.
        // Choosing a pie also clears the values switch, which is why mostrarvalores is stored as 0
        // below although nobody unticked it.
        w.pmTipoChart()->setCurrentIndex(ChartSettingsDraft::kTorta);
        EXPECT_FALSE(w.cbMostrarValores()->isChecked());
        EXPECT_FALSE(w.cbMostrarValores()->isEnabled());
        EXPECT_FALSE(w.cbMostrarEjeX()->isEnabled());
        EXPECT_FALSE(w.cvColorChart()->isEnabled());
        EXPECT_TRUE(w.efAreaEtiqueta()->isEnabled());
        w.pbOK()->click();
        EXPECT_FALSE(w.isVisible());
    }));
    // A new question's chart is drawn as columns by default.
    EXPECT_EQ(seen, QStringList({"Chart Settings", "Column", "Effects", "Design", "Axis", "Extras"}));
    EXPECT_EQ(Stored(window, "tipo"), "torta");
    EXPECT_EQ(Stored(window, "mostrarvalores"), "0");
    EXPECT_EQ(Stored(window, "tipo", 20), otherKind) << "the other charts keep theirs";
    EXPECT_TRUE(window.NecesitaGuardar());
    // A pie takes its slices' colours from the palette, never the bars' colour.
    EXPECT_EQ(Count(Chart(section), kMagenta), 0);
    // Needed beside the count above: a null picture would also give 0 magenta pixels.
    EXPECT_FALSE(Chart(section).isNull());

    // Cancel stores nothing, whatever was touched.
    ASSERT_TRUE(InDialog(section, [](winPropiedadesChart& w) {
        // The window opens on the stored kind, so the column chosen next is a real change for
        // Cancel to drop.
        EXPECT_EQ(w.pmTipoChart()->currentText(), "Pie");
        w.pmTipoChart()->setCurrentIndex(ChartSettingsDraft::kColumna);
        w.pbCancelar()->click();
    }));
    EXPECT_EQ(Stored(window, "tipo"), "torta");
}

TEST_F(ChartSettingsWindowTest, BordersAndMarkersReachTheRedrawnChart) {
    ccSeccionAnalyzer* section = Open(Survey());
    ASSERT_NE(section, nullptr);
    winPrincipal& window = WindowOf(*section);
    winPropiedadesChart::SetColorPicker([](const QColor&) { return kMagenta; });
    // The shade the bars' outlines are drawn in. It is compared exactly, so it must change here if
    // the drawing changes it.
    const QColor grey(128, 128, 128);
    ASSERT_TRUE(InDialog(section, [](winPropiedadesChart& w) {
        QTest::mouseClick(w.cvColorChart(), Qt::LeftButton);
        // Both switches are set outright so that the count starts from flat bars with borders,
        // whatever a new chart has by default.
        w.cb3D()->setChecked(false);
        w.cbBorde()->setChecked(true);
        w.pbOK()->click();
    }));
    const int withBorders = Count(Chart(section), grey);
    ASSERT_TRUE(InDialog(section, [](winPropiedadesChart& w) {
        w.cbBorde()->setChecked(false);
        w.pbOK()->click();
    }));
    EXPECT_EQ(Stored(window, "mostrarborde"), "0");
    // Grey may remain elsewhere in the chart, so the count is not compared with 0. The margin asks
    // for more than 100 pixels fewer: with 600 before, 499 passes and 500 fails.
    EXPECT_LT(Count(Chart(section), grey) + 100, withBorders) << "each bar's grey outline is gone";

    // A line with square markers of 10 pixels; the user's marker survives a new chart colour.
    ASSERT_TRUE(InDialog(section, [](winPropiedadesChart& w) {
        // A line has no bars to outline, so the border switch goes off and the marker list and
        // size come on.
        w.pmTipoChart()->setCurrentIndex(ChartSettingsDraft::kLinea);
        EXPECT_FALSE(w.cbBorde()->isEnabled());
        EXPECT_TRUE(w.lbTipoConeccion()->isEnabled());
        EXPECT_TRUE(w.efTamanoConeccion()->isEnabled());
        w.tpChart()->setCurrentIndex(winPropiedadesChart::kPanelExtras);
        // Row 1 is the square marker, stored as cuadrado; row 0 is no marker, stored as
        // sinconexion.
        w.lbTipoConeccion()->setCurrentRow(1);
        QTest::mouseClick(w.cvColorChart(), Qt::LeftButton);
        EXPECT_EQ(w.lbTipoConeccion()->currentRow(), 1);
        // A list widget keeps its current row and its selection apart, so both are checked after
        // the colour change.
        EXPECT_TRUE(w.lbTipoConeccion()->item(1)->isSelected());
        w.efTamanoConeccion()->setText("10");
        w.pbOK()->click();
    }));
    EXPECT_EQ(Stored(window, "tipo") + ' ' + Stored(window, "tipoconexion") + ' ' +
                  Stored(window, "tamanoconexion"),
              "lineavertical cuadrado 10");
    // An 8 pixel square fits inside a 10 pixel marker with room to spare at its edges, while the
    // line alone is too thin to hold one. The same check must therefore fail once the markers are
    // gone.
    EXPECT_TRUE(HasBlock(Chart(section), kMagenta, 8)) << "a square marker at each point";
    ASSERT_TRUE(InDialog(section, [](winPropiedadesChart& w) {
        EXPECT_EQ(w.lbTipoConeccion()->currentRow(), 1);
        w.lbTipoConeccion()->setCurrentRow(0);
        w.pbOK()->click();
    }));
    EXPECT_EQ(Stored(window, "tipoconexion"), "sinconexion");
    EXPECT_FALSE(HasBlock(Chart(section), kMagenta, 8)) << "the bare line";
    // Shows that the line is still drawn; the missing square alone would also be true of an empty
    // chart.
    EXPECT_GT(Count(Chart(section), kMagenta), 50);
}

TEST_F(ChartSettingsWindowTest, LimitsAreRefusedAndAllChartsTakeTheSettings) {
    ccSeccionAnalyzer* section = Open(Survey());
    ASSERT_NE(section, nullptr);
    winPrincipal& window = WindowOf(*section);
    ASSERT_TRUE(InDialog(section, [this](winPropiedadesChart& w) {
        // Only digits reach a number field; an emptied field reads 0 when left.
        w.tpChart()->setCurrentIndex(winPropiedadesChart::kPanelEjes);
        w.cbMostrarEjeX()->setChecked(true);
        w.cbMostrarEjeY()->setChecked(true);
        EXPECT_TRUE(w.efCantidadX()->isEnabled());
        w.efCantidadX()->setFocus();
        // Typed keys are added to the text already there, so the field is emptied first.
        w.efCantidadX()->clear();
        // The letter, the minus and the point are dropped, and of the digits 5, 1 and 9 only the
        // first two stay. The resulting 51 is left in the field on purpose: it is one above the
        // limit and is refused further down.
        QTest::keyClicks(w.efCantidadX(), "a5-1.9");
        EXPECT_EQ(w.efCantidadX()->text(), "51");
        w.efCantidadY()->clear();
        // Sent directly to the field, so the check does not depend on which widget holds the focus
        // offscreen. The event is handled before sendEvent returns, so it can live on the stack.
        QFocusEvent left(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(w.efCantidadY(), &left);
        EXPECT_EQ(w.efCantidadY()->text(), "0");
        w.tpChart()->setCurrentIndex(winPropiedadesChart::kPanelDiseno);
        // Two values are now out of range, 76 here and 51 lines on the X axis. The label area is
        // checked first, so its message comes first; with 75, the highest value allowed, the check
        // moves on to the lines.
        w.efAreaEtiqueta()->setText("76");
        w.pbOK()->click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(scope.boxes().shown.back().text, "Error: Labels area value must be between 0 and 75");
        w.efAreaEtiqueta()->setText("75");
        w.pbOK()->click();
        EXPECT_EQ(scope.boxes().shown.back().text,
                  "Error: The Lines value on X axis must be between 0 and 50.");
        EXPECT_TRUE(w.isVisible());
        w.efCantidadX()->setText("50");
        w.rbAplicarTodos()->click();
        w.pbOK()->click();
        EXPECT_FALSE(w.isVisible());
    }));
    // The open text question 30 takes the settings too. The last 0 is the Y field that was emptied
    // and left.
    for (const int preid : {10, 20, 30}) {
        EXPECT_EQ(Stored(window, "areaetiqueta", preid) + ' ' + Stored(window, "cantidadejex", preid) + ' ' +
                      Stored(window, "cantidadejey", preid),
                  "75 50 0")
            << preid;
    }
}

// On a read-only survey the window shows the chart's settings to be read: OK is off and a line says
// why.
TEST_F(ChartSettingsWindowTest, AReadOnlySurveyRefusesOkAndStaysAsItWas) {
    // The file is made read-only before it is opened, as the window must find it so, and hashed
    // before the program touches it.
    const QString path = Survey();
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    const QByteArray before = Sha256(path);
    ccSeccionAnalyzer* section = Open(path);
    ASSERT_NE(section, nullptr);
    EXPECT_FALSE(WindowOf(*section).ArchivoEscribible());
    const QString stored = Stored(WindowOf(*section), "tipo");
    ASSERT_TRUE(InDialog(section, [this](winPropiedadesChart& w) {
        w.pmTipoChart()->setCurrentIndex(ChartSettingsDraft::kTorta);
        // A click on a disabled button does nothing, so the window stays open and no message box
        // appears, although the kind was changed.
        w.pbOK()->click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(w.pbOK()->isEnabled());
        const auto* line = w.findChild<QLabel*>(QStringLiteral("stSoloLectura"));
        // Leaves only this function when it fails; the window still open is then cancelled by
        // InDialog.
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->text(), SurveyDocument::kSoloLecturaArchivo());
        EXPECT_TRUE(scope.boxes().shown.empty());
    }));
    EXPECT_EQ(Stored(WindowOf(*section), "tipo"), stored);
    EXPECT_FALSE(WindowOf(*section).NecesitaGuardar());
    // Closed before the second hash, so that anything written while closing would show up in it.
    WindowOf(*section).close();
    EXPECT_EQ(Sha256(path), before);
}

TEST_F(ChartSettingsWindowTest, TheMatrixChartSettingsAreStoredForTheGroup) {
    ccSeccionAnalyzer* section = Open(Survey());
    ASSERT_NE(section, nullptr);
    winPrincipal& window = WindowOf(*section);
    clsListBoxIndice& outline = section->lbEsquema();
    int row = -1;
    // The row is found by its tag rather than by a fixed position, and -1 stays when the outline
    // has no matrix row.
    for (int i = 0; i < outline.ListCount(); ++i) {
        if (outline.Tag(i).contains("matriz")) {
            row = i;
        }
    }
    ASSERT_GE(row, 0);
    outline.SetListIndex(row);
    EXPECT_EQ(section->ppChart().currentIndex(), ccSeccionAnalyzer::kPaginaMatriz);
    EXPECT_TRUE(ccSeccionAnalyzer::Textos(section->LlenarContextualMenuEsquema())
                    .contains("Matrix Chart Settings..."));
    bool seen = false;
    // Queued before the command below, which blocks while the window is open; the timer then fires
    // inside the window's own event loop. If no such window is active, seen stays false and the
    // test fails after the call.
    QTimer::singleShot(0, [&seen] {
        auto* dialog = qobject_cast<winPropiedadesChartMatriz*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            return;
        }
        seen = true;
        EXPECT_EQ(dialog->windowTitle(), "Matrix Chart Settings");
        EXPECT_EQ(dialog->tpChart()->count(), 3);
        EXPECT_FALSE(dialog->Draft().AlgunCambio());
        // A group without a chart row shows every switch off.
        EXPECT_FALSE(dialog->cbBorde()->isChecked());
        // Ticked and unticked again, so the border ends as it began and is stored as 0.
        dialog->cbBorde()->setChecked(true);
        dialog->cbBorde()->setChecked(false);
        dialog->cbMostrarEtiquetas()->setChecked(true);
        EXPECT_TRUE(dialog->cvColorEtiqueta()->isEnabled());
        dialog->efAreaEtiqueta()->setText("30");
        dialog->pbOK()->click();
        EXPECT_FALSE(dialog->isVisible());
    });
    section->AccionesContextualMenuEsquema(ccSeccionAnalyzer::ComandoContextual::ConfigurarChartMatriz);
    EXPECT_TRUE(seen);
    // OK creates the row the group did not have. The kind was not touched in the window, so
    // pilahorizontal is what a matrix chart starts with.
    EXPECT_EQ(Scalar(*window.DBLite(),
                     "SELECT tipo || ' ' || mostrarborde || ' ' || areaetiqueta FROM "
                     "predgraficomatriz WHERE matid = 7"),
              "pilahorizontal 0 30");
    EXPECT_EQ(section->paginaMatriz().Vista().grupo.matriz.AreaEtiqueta, 30)
        << "read again after the window closed";
    EXPECT_TRUE(window.NecesitaGuardar());
}

}  // namespace
