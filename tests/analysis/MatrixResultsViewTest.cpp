// The results of a matrix group in a real survey window, offscreen: the whole-matrix table and the
// selected row question's table against counts queried by hand (a group opens with its first row
// question selected, and keeps the one chosen while it is shown again), the stacked chart drawn, the
// switch between percentages and quantities stored for a group created without a chart row and
// kept after the survey is opened again, the group's chart settings drawn at once, the group
// counted under the filter in force as its row questions are, the table's own menu with the
// matrix's export, and a read-only survey that refuses both and stays byte for byte as it was.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "AnalysisViewFixture.h"
#include "analysis/widgets/ChartCanvas.h"
#include "analysis/widgets/PaginaMatriz.h"
#include "analysis/widgets/ccSeccionAnalyzer.h"
#include "analysis/widgets/winPropiedadesChartMatriz.h"
#include "controls/BotonesToolbarAnalisis.h"
#include "design/widgets/clsListBoxIndice.h"
#include "document/DocumentFixtures.h"
#include "document/Filtros.h"
#include "document/Respuestas.h"
#include "document/SurveyDocument.h"

namespace {

using namespace DocumentWindowRules;

class MatrixResultsViewTest : public AnalysisViewTest {
  protected:
    // The group "Rating" (rows Taste 60 and Price 61, each Good or Bad) on the first page, created
    // without a chart row; six respondents: Taste Good 1-4, Bad 5-6; Price Good 1-2, Bad 3-5; the
    // filter "Good taste" keeps respondents 1-4. With a second group, "Visit" (rows Speed 62 and
    // Noise 63, each Yes or No) after it on the same page: Speed Yes 1-3, Noise No 1-3.
    QString Survey(bool secondGroup = false) {
        SurveyFilling survey(MakeSurvey(QStringLiteral("Matrix.ovs")));
        Database& db = survey.db();
        const QString page = survey.Pages().value(0);
        survey.Run(
            QStringLiteral(
                "INSERT INTO preddatos (preid, pagid, nombre, pregunta, tipid, obligatorio, orden, "
                "atributo) VALUES (60, %1, 'M1', 'Taste', 9, 0, 1, '0'), (61, %1, 'M2', 'Price', 9, 0, "
                "2, '0')")
                .arg(page));
        survey.Run(
            "INSERT INTO predmatriznombre(matid, nombre, titulo, estilo) VALUES (7, 'Rating', 'Rate us', "
            "'')");
        survey.Run("INSERT INTO predmatriz(preid, matid) VALUES (60, 7), (61, 7)");
        survey.Run(
            QStringLiteral(
                "INSERT INTO resddatos (resid, preid, pagid, etiqueta, valor) VALUES (601, 60, %1, "
                "'Good', 0), (602, 60, %1, 'Bad', 0), (611, 61, %1, 'Good', 0), (612, 61, %1, 'Bad', 0)")
                .arg(page));
        survey.AnswerMatrix();
        if (secondGroup) {
            AddSecondGroup(survey, page);
        }
        Respuestas(&db).LlenarResumenRespuesta();
        Filtros filters(&db);
        goodTaste = filters.Insertar(QStringLiteral("Good taste"), {Filtros::kRespuesta},
                                     {QStringLiteral("=")}, {QStringLiteral("601")});
        filters.LlenarResumenRespuesta(goodTaste);
        return survey.Saved();
    }
    static void AddSecondGroup(SurveyFilling& survey, const QString& page) {
        survey.Run(
            QStringLiteral(
                "INSERT INTO preddatos (preid, pagid, nombre, pregunta, tipid, obligatorio, orden, "
                "atributo) VALUES (62, %1, 'M3', 'Speed', 9, 0, 3, '0'), (63, %1, 'M4', 'Noise', 9, 0, "
                "4, '0')")
                .arg(page));
        survey.Run("INSERT INTO predmatriznombre(matid, nombre, titulo, estilo) VALUES (8, 'Visit', '', '')");
        survey.Run("INSERT INTO predmatriz(preid, matid) VALUES (62, 8), (63, 8)");
        survey.Run(QStringLiteral(
                       "INSERT INTO resddatos (resid, preid, pagid, etiqueta, valor) VALUES (621, 62, %1, "
                       "'Yes', 0), (622, 62, %1, 'No', 0), (631, 63, %1, 'Yes', 0), (632, 63, %1, 'No', 0)")
                       .arg(page));
        survey.Run(
            "INSERT INTO ovanswers (sreid, susid, preid, resid) VALUES (201, 1, 62, 621), (202, 2, 62, 621), "
            "(203, 3, 62, 621), (204, 1, 63, 632), (205, 2, 63, 632), (206, 3, 63, 632)");
    }
    // The outline's rows of matrix groups.
    static QList<int> GroupRows(ccSeccionAnalyzer& section) {
        QList<int> rows;
        clsListBoxIndice& outline = section.lbEsquema();
        for (int row = 0; row < outline.ListCount(); ++row) {
            if (outline.Tag(row).contains("matriz")) {
                rows << row;
            }
        }
        return rows;
    }
    ccSeccionAnalyzer* Open(const QString& path) {
        ccSeccionAnalyzer* section = OpenAnalysisToOneDecimal(path, 700);
        if (section == nullptr) {
            return nullptr;
        }
        clsListBoxIndice& outline = section->lbEsquema();
        for (int row = 0; row < outline.ListCount(); ++row) {
            if (outline.Tag(row).contains("matriz")) {
                outline.SetListIndex(row);
            }
        }
        // Shown again in the one decimal set after the section opened on the group.
        section->ColocarResultados();
        return section;
    }
    static QStringList Table(const QTreeWidget& table) {
        QStringList rows;
        for (int row = 0; row < table.topLevelItemCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < table.columnCount(); ++column) {
                cells << table.topLevelItem(row)->text(column);
            }
            rows << cells.join('|');
        }
        return rows;
    }
    // The counts by hand: "question|count of the first answer|count of the second", of every
    // respondent or of those who found the taste good.
    static QStringList Reference(Database& db, bool goodTasteOnly = false) {
        return Rows(
            db, QStringLiteral("SELECT p.pregunta, sum(a.resid IN (601, 611)), sum(a.resid IN (602, 612)) "
                               "FROM ovanswers a JOIN preddatos p ON p.preid = a.preid %1 GROUP BY "
                               "p.preid ORDER BY p.orden")
                    .arg(goodTasteOnly ? "WHERE a.susid IN (SELECT susid FROM ovanswers WHERE resid = 601)"
                                       : ""));
    }
    // The items of the context menu that the table pops up at its first row, the one named by
    // choose picked (none: the menu closed).
    static QStringList TableMenu(QTreeWidget& table, const QString& choose = {}) {
        QStringList offered;
        QTimer::singleShot(0, [&offered, choose] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr) {
                return;
            }
            QAction* chosen = nullptr;
            for (QAction* action : menu->actions()) {
                offered << (action->isSeparator() ? QStringLiteral("-") : action->text());
                chosen = !action->isSeparator() && action->text() == choose ? action : chosen;
            }
            if (chosen != nullptr) {
                menu->setActiveAction(chosen);
                QTest::keyClick(menu, Qt::Key_Return);
            } else {
                menu->close();
            }
        });
        emit table.customContextMenuRequested(table.visualItemRect(table.topLevelItem(0)).center());
        return offered;
    }
    static QByteArray Sha256(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    }
    static int Colours(const QImage& picture) {
        QHash<QRgb, int> counts;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                ++counts[picture.pixel(x, y)];
            }
        }
        int large = 0;
        for (const int n : counts) {
            large += n > 300 ? 1 : 0;
        }
        return large;
    }

    int goodTaste = 0;
};

TEST_F(MatrixResultsViewTest, TheTablesAndTheStackedChartFollowTheCountsAndTheFormat) {
    const QString path = Survey();
    ccSeccionAnalyzer* section = Open(path);
    ASSERT_NE(section, nullptr);
    winPrincipal* window = &WindowOf(*section);
    EXPECT_EQ(section->ppChart().currentIndex(), ccSeccionAnalyzer::kPaginaMatriz);
    PaginaMatriz* page = &section->paginaMatriz();
    // A group without a chart row shows quantities.
    EXPECT_EQ(Table(page->lbDatosMatriz()), Reference(*window->DBLite()));
    EXPECT_EQ(Table(page->lbDatosMatriz()), QStringList({"Taste|4|2", "Price|2|3"}));
    const QImage chart = page->cvChartMatriz().Picture();
    ASSERT_FALSE(chart.isNull());
    EXPECT_GE(Colours(chart), 4) << "background, bars of two answers and their legend";
    // The matrix chart's export writes the chart drawn.
    const QString file = folder.path() + "/matrix.png";
    dialogs->answers.push_back(file);
    section->AccionesContextualMenuEsquema(ccSeccionAnalyzer::ComandoContextual::ExportarChartMatriz);
    EXPECT_EQ(QImage(file).size(), chart.size());

    // The group opens with its first row question selected, its chart and table below.
    QTreeWidget& table = page->lbDatosMatriz();
    ASSERT_NE(table.currentItem(), nullptr);
    EXPECT_TRUE(table.currentItem()->isSelected());
    EXPECT_EQ(table.currentItem()->text(0), "Taste");
    EXPECT_EQ(page->Vista().fila.pregunta.registro.preid, 60);
    // Shares of all six respondents, as every question's table shows them.
    EXPECT_EQ(Table(page->lbDatosPreguntaMatriz()), QStringList({"Good|66.7|4", "Bad|33.3|2"}));
    const QImage firstRow = page->cvChartPreguntaMatriz().Picture();
    EXPECT_FALSE(firstRow.isNull());
    EXPECT_GE(Colours(firstRow), 2) << "the row question's bars on the chart's background";
    // Another row question.
    table.setCurrentItem(table.topLevelItem(1));
    EXPECT_EQ(Table(page->lbDatosPreguntaMatriz()), QStringList({"Good|33.3|2", "Bad|50.0|3"}));
    EXPECT_FALSE(page->cvChartPreguntaMatriz().Picture().isNull());
    EXPECT_NE(page->cvChartPreguntaMatriz().Picture(), firstRow);
    // A heading sorts the rows by its numbers.
    table.sortItems(2, Qt::AscendingOrder);
    EXPECT_EQ(Table(table), QStringList({"Taste|4|2", "Price|2|3"}));
    table.sortItems(1, Qt::AscendingOrder);
    EXPECT_EQ(Table(table), QStringList({"Price|2|3", "Taste|4|2"}));

    // Percentages: stored for the group, which gets its chart row, and kept after reopening.
    EXPECT_TRUE(ccSeccionAnalyzer::Textos(section->cmMatrizItems()).contains("View Matrix by Percentage"));
    section->AccionesContextualMenuEsquema(ccSeccionAnalyzer::ComandoContextual::VerPorcentajeMatriz);
    EXPECT_EQ(Scalar(*window->DBLite(),
                     "SELECT tipo || ' ' || formatovalores FROM predgraficomatriz WHERE matid = 7"),
              "pilahorizontal porcentaje");
    EXPECT_EQ(Table(page->lbDatosMatriz()), QStringList({"Taste|66.7 %|33.3 %", "Price|40.0 %|60.0 %"}));
    EXPECT_NE(page->cvChartMatriz().Picture(), chart);
    // The group shown again keeps its row question selected, though the refill put the rows back in
    // the group's order.
    ASSERT_NE(table.currentItem(), nullptr);
    EXPECT_EQ(table.currentItem()->text(0), "Price");
    EXPECT_EQ(Table(page->lbDatosPreguntaMatriz()), QStringList({"Good|33.3|2", "Bad|50.0|3"}));
    EXPECT_TRUE(window->NecesitaGuardar());
    window->Guardar();
    window->close();
    QApplication::processEvents();
    section = Open(path);
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(Table(section->paginaMatriz().lbDatosMatriz()),
              QStringList({"Taste|66.7 %|33.3 %", "Price|40.0 %|60.0 %"}));
    EXPECT_EQ(Table(section->paginaMatriz().lbDatosPreguntaMatriz()),
              QStringList({"Good|66.7|4", "Bad|33.3|2"}));
    section->AccionesContextualMenuEsquema(ccSeccionAnalyzer::ComandoContextual::VerCantidadMatriz);
    EXPECT_EQ(Table(section->paginaMatriz().lbDatosMatriz()), QStringList({"Taste|4|2", "Price|2|3"}));

    // The group's chart settings reach its chart at once.
    const QImage before = section->paginaMatriz().cvChartMatriz().Picture();
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<winPropiedadesChartMatriz*>(QApplication::activeModalWidget())) {
            dialog->cbMostrarValores()->setChecked(!dialog->cbMostrarValores()->isChecked());
            dialog->pbOK()->click();
        }
    });
    section->AccionesContextualMenuEsquema(ccSeccionAnalyzer::ComandoContextual::ConfigurarChartMatriz);
    EXPECT_NE(section->paginaMatriz().cvChartMatriz().Picture(), before);
}

// Each group chosen in the outline opens with its own first row question below its table, whatever
// row was selected in the group shown before.
TEST_F(MatrixResultsViewTest, AGroupChosenAnewShowsItsFirstRowQuestion) {
    ccSeccionAnalyzer* section = Open(Survey(true));
    ASSERT_NE(section, nullptr);
    const QList<int> groups = GroupRows(*section);
    ASSERT_EQ(groups.size(), 2);
    PaginaMatriz& page = section->paginaMatriz();
    QTreeWidget& table = page.lbDatosMatriz();
    const auto selected = [&table] {
        return table.currentItem() != nullptr && table.currentItem()->isSelected()
                   ? table.currentItem()->text(0)
                   : QString();
    };
    // Open picked the last group, "Visit".
    EXPECT_EQ(Table(table), QStringList({"Speed|3|0", "Noise|0|3"}));
    EXPECT_EQ(selected(), "Speed");
    EXPECT_EQ(Table(page.lbDatosPreguntaMatriz()), QStringList({"Yes|50.0|3", "No|0.0|0"}));
    table.setCurrentItem(table.topLevelItem(1));
    EXPECT_EQ(Table(page.lbDatosPreguntaMatriz()), QStringList({"Yes|0.0|0", "No|50.0|3"}));

    section->lbEsquema().SetListIndex(groups.first());
    EXPECT_EQ(section->ppChart().currentIndex(), ccSeccionAnalyzer::kPaginaMatriz);
    EXPECT_EQ(Table(table), QStringList({"Taste|4|2", "Price|2|3"}));
    EXPECT_EQ(selected(), "Taste");
    EXPECT_EQ(page.Vista().fila.pregunta.registro.preid, 60);
    EXPECT_EQ(Table(page.lbDatosPreguntaMatriz()), QStringList({"Good|66.7|4", "Bad|33.3|2"}));
    EXPECT_FALSE(page.cvChartPreguntaMatriz().Picture().isNull());

    section->lbEsquema().SetListIndex(groups.last());
    EXPECT_EQ(selected(), "Speed");
    EXPECT_EQ(Table(page.lbDatosPreguntaMatriz()), QStringList({"Yes|50.0|3", "No|0.0|0"}));
}

TEST_F(MatrixResultsViewTest, TheGroupCountsTheRespondentsOfTheCurrentFilter) {
    ccSeccionAnalyzer* section = Open(Survey());
    ASSERT_NE(section, nullptr);
    winPrincipal& window = WindowOf(*section);
    PaginaMatriz& page = section->paginaMatriz();
    const QImage everyone = page.cvChartMatriz().Picture();

    ASSERT_TRUE(Press(window.dwAnalyzer(), BotonesToolbarAnalisis::kSeleccioneFiltro(), "Good taste"));
    ASSERT_EQ(section->FiltroActual(), goodTaste);
    EXPECT_EQ(section->ppChart().currentIndex(), ccSeccionAnalyzer::kPaginaMatriz);
    EXPECT_EQ(Table(page.lbDatosMatriz()), Reference(*window.DBLite(), true));
    EXPECT_EQ(Table(page.lbDatosMatriz()), QStringList({"Taste|4|0", "Price|2|2"}));
    EXPECT_NE(page.cvChartMatriz().Picture(), everyone) << "the stacked chart draws the filtered counts";
    // The group's row and its question's own table agree.
    QTreeWidget& table = page.lbDatosMatriz();
    table.setCurrentItem(table.topLevelItem(1));
    EXPECT_EQ(Table(page.lbDatosPreguntaMatriz()), QStringList({"Good|50.0|2", "Bad|50.0|2"}));
    section->AccionesContextualMenuEsquema(ccSeccionAnalyzer::ComandoContextual::VerPorcentajeMatriz);
    EXPECT_EQ(Table(page.lbDatosMatriz()), QStringList({"Taste|100.0 %|0.0 %", "Price|50.0 %|50.0 %"}));

    // Show All counts everyone again.
    section->MenuMostrarTodos();
    EXPECT_EQ(section->FiltroActual(), 0);
    EXPECT_EQ(Table(page.lbDatosMatriz()), QStringList({"Taste|66.7 %|33.3 %", "Price|40.0 %|60.0 %"}));
}

// The whole-matrix table's menu offers its two views and, with results, the matrix's export,
// which writes the whole table.
TEST_F(MatrixResultsViewTest, TheTablesMenuOffersTheViewsAndTheMatrixExport) {
    ccSeccionAnalyzer* section = Open(Survey());
    ASSERT_NE(section, nullptr);
    QTreeWidget& table = section->paginaMatriz().lbDatosMatriz();
    const QString file = folder.file("matrix.csv");
    dialogs->answers.push_back(file);
    EXPECT_EQ(TableMenu(table, "Export Matrix Question..."),
              QStringList({"View Matrix by Percentage", "View Matrix by Quantity", "-",
                           "Export Matrix Question..."}));
    EXPECT_FALSE(section->AbrirCmLbDatosPreguntaMatriz);
    const QStringList lines = QString::fromUtf8(FileBytes(file)).split(QRegularExpression("\\r\\n?|\\n"));
    ASSERT_GE(lines.size(), 3) << file.toStdString();
    EXPECT_TRUE(lines.at(1).contains("Taste") && lines.at(2).contains("Price"))
        << lines.join('/').toStdString();

    // Without results there is nothing to export.
    ASSERT_TRUE(WindowOf(*section).DBLite()->Execute("DELETE FROM ovanswers"));
    EXPECT_EQ(TableMenu(table), QStringList({"View Matrix by Percentage", "View Matrix by Quantity"}));
}

TEST_F(MatrixResultsViewTest, AReadOnlySurveyRefusesTheSwitchAndTheSettings) {
    const QString path = Survey();
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    const QByteArray before = Sha256(path);
    ccSeccionAnalyzer* section = Open(path);
    ASSERT_NE(section, nullptr);
    winPrincipal& window = WindowOf(*section);
    section->AccionesContextualMenuEsquema(ccSeccionAnalyzer::ComandoContextual::VerPorcentajeMatriz);
    EXPECT_EQ(scope.boxes().shown.back().text, SurveyDocument::kErrorArchivoSoloLectura());
    EXPECT_EQ(Table(section->paginaMatriz().lbDatosMatriz()), QStringList({"Taste|4|2", "Price|2|3"}));
    bool refused = false;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<winPropiedadesChartMatriz*>(QApplication::activeModalWidget())) {
            dialog->cb3D()->setChecked(!dialog->cb3D()->isChecked());
            dialog->pbOK()->click();
            refused = dialog->isVisible();
            dialog->reject();
        }
    });
    section->AccionesContextualMenuEsquema(ccSeccionAnalyzer::ComandoContextual::ConfigurarChartMatriz);
    EXPECT_TRUE(refused);
    EXPECT_EQ(Scalar(*window.DBLite(), "SELECT count(*) FROM predgraficomatriz WHERE matid = 7"), "0");
    EXPECT_FALSE(window.NecesitaGuardar());
    window.close();
    EXPECT_EQ(Sha256(path), before);
}

}  // namespace
