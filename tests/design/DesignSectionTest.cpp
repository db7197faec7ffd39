// The Design section in a real survey window, offscreen: the outline beside the page picture, the
// picture and its selection mask following the outline's selection, the menus following it too,
// folders kept open across a rebuild, and a read-only survey left untouched by every selection.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QCryptographicHash>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <functional>
#include <memory>
#include <optional>

#include "DesignSurvey.h"
#include "WindowFixture.h"
#include "common/sql/Database.h"
#include "controls/widgets/PopupArrowSuper.h"
#include "design/WizardDispatch.h"
#include "design/widgets/DesignCanvas.h"
#include "design/widgets/ccDiseno.h"
#include "design/widgets/clsListBoxIndice.h"
#include "design/widgets/winAgregarReglaDinamica.h"
#include "design/widgets/winParametrosSurvey.h"
#include "design/widgets/winReglasDinamicas.h"
#include "design/widgets/winWizardPagina.h"
#include "document/Paginas.h"
#include "document/Preguntas.h"
#include "document/PreguntasCruzadas.h"
#include "document/Reglas.h"
#include "document/SurveyDocument.h"
#include "support/ModalWatch.h"

namespace {

using namespace DocumentWindowRules;
using Row = MenuEnablingState::Row;

QByteArray Sha256(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

class DesignSectionTest : public SurveyWindowTest {
  protected:
    // The design survey, its third page made taller than the window by questions after its group.
    QString MakeDesignSurvey(const QString& name, int extraQuestions = 10) {
        const QString path = folder.file(name);
        PageSurvey survey(path);
        ids = BuildDesignSurvey(survey);
        for (int i = 0; i < extraQuestions; ++i) {
            last = survey.AddQuestion(ids.rank, QStringLiteral("Extra question %1?").arg(i + 1), 3);
            survey.AddAnswers(last, {QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Maybe")});
        }
        EXPECT_TRUE(survey.document.Save().Written());
        survey.document.Close();
        return path;
    }

    ccDiseno& Design(winPrincipal* window) { return *static_cast<ccDiseno*>(window->Seccion(kDiseno)); }

    // Selects the row as the user does: a click on it.
    void Select(ccDiseno& design, const QString& tag) {
        clsListBoxIndice& list = design.lbEsquema();
        const int row = list.RowOfTag(tag);
        ASSERT_GE(row, 0) << tag.toStdString();
        QTreeWidgetItem* item = list.RowItem(row);
        list.scrollToItem(item);
        const QRect place = list.visualItemRect(item);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, place.center());
        ASSERT_EQ(list.ListIndex(), row) << tag.toStdString();
    }

    // The band lies on exactly the block of that id.
    static void ExpectBandOn(const ccDiseno& design, int blockId) {
        const qsizetype k = design.ArregloPreIDDibujo().indexOf(blockId);
        ASSERT_GE(k, 0) << blockId;
        int top = 0;
        for (qsizetype i = 0; i < k; ++i) {
            top += design.ArregloYDibujo().at(i);
        }
        EXPECT_EQ(design.Estado().yiMask, top);
        EXPECT_EQ(design.Estado().yfMask, top + design.ArregloYDibujo().at(k));
        EXPECT_FALSE(design.MyMask().isNull());
        EXPECT_EQ(design.Estado().idWizard, blockId);
        // Painted over the block's rows of the page and over none beside them: at an edge of the
        // band in view, the band's row is tinted and the row outside it shows the page as drawn.
        const DesignCanvas& canvas = design.Canvas();
        const QImage& picture = design.MyPicture();
        const QImage painted = canvas.Canvas()->grab().toImage();
        ASSERT_EQ(picture.devicePixelRatio(), 1.0);
        ASSERT_EQ(painted.devicePixelRatio(), 1.0);
        const int x = 3;
        const int px = x - canvas.DibujoMoverHorizontal();
        ASSERT_LT(px, picture.width());
        const int bottom = top + design.ArregloYDibujo().at(k);
        const auto inView = [&](int pictureRow) {
            const int row = pictureRow + canvas.DibujoMoverVertical();
            return row >= 0 && row < painted.height() && pictureRow >= 0 && pictureRow < picture.height();
        };
        const auto shown = [&](int pictureRow) {
            return painted.pixelColor(x, pictureRow + canvas.DibujoMoverVertical());
        };
        int edges = 0;
        for (const auto& [inside, outside] : {std::pair{top, top - 1}, std::pair{bottom - 1, bottom}}) {
            if (inView(inside) && inView(outside)) {
                ++edges;
                EXPECT_NE(shown(inside), picture.pixelColor(px, inside)) << blockId << " at " << inside;
                EXPECT_EQ(shown(outside), picture.pixelColor(px, outside)) << blockId << " at " << outside;
            }
        }
        EXPECT_GT(edges, 0) << "no edge of the band of " << blockId << " is in view";
    }

    DesignSurvey ids;
    int last = 0;
};

QString Tag(int preid, int pagid) {
    return QStringLiteral("%1-%2").arg(preid).arg(pagid);
}

// A context menu written out flat: a submenu as "title{child,child}", a disabled entry with a
// leading "~".
QString Texto(const DesignContextMenus::Menu& menu) {
    QStringList items;
    for (const DesignContextMenus::ItemMenu& item : menu) {
        QString text = (item.activo ? QString() : QStringLiteral("~")) + item.texto;
        if (!item.hijos.isEmpty()) {
            text += QLatin1Char('{') + Texto(item.hijos) + QLatin1Char('}');
        }
        items << text;
    }
    return items.join(QLatin1Char(','));
}

TEST_F(DesignSectionTest, ThePictureAndItsMaskFollowTheOutline) {
    winPrincipal* window = Open(MakeDesignSurvey("Design.ovs"));
    ASSERT_NE(window, nullptr);
    ccDiseno& design = Design(window);
    clsListBoxIndice& list = design.lbEsquema();
    EXPECT_NE(design.findChild<QSplitter*>("wsVertical"), nullptr);
    // Opened with every page open, the first row selected and the first page drawn.
    EXPECT_EQ(list.ListCount(), 16 + 10);
    EXPECT_EQ(list.ListIndex(), 0);
    EXPECT_EQ(design.PaginaMostrada(), ids.intro);
    EXPECT_FALSE(design.MyPicture().isNull());
    EXPECT_TRUE(design.Estado().cargolisto);
    EXPECT_TRUE(design.FinalizoOpen());
    EXPECT_EQ(design.Estado().yiMask, 0) << "the page header is marked";
    EXPECT_EQ(design.Estado().idWizard, 0);
    EXPECT_EQ(Design(window).Seleccion().MyclsDatosPagina.PagID, ids.intro);
    EXPECT_EQ(design.PaginaSeleccionada(), ids.intro);

    // The last question of the third page: that page is drawn, scrolled until the question's block
    // is in view, and the band lies on exactly that block.
    Select(design, Tag(last, ids.rank));
    EXPECT_EQ(design.PaginaMostrada(), ids.rank);
    EXPECT_EQ(design.PaginaSeleccionada(), ids.rank);
    EXPECT_EQ(Design(window).Seleccion().MyclsDatosPregunta.registro.preid, last);
    ExpectBandOn(design, last);
    const int value = design.Canvas().VerticalBar()->value();
    const int height = design.Canvas().Canvas()->height();
    EXPECT_GT(value, 0);
    EXPECT_GE(design.Estado().yfMask - value, 0);
    EXPECT_LE(design.Estado().yfMask - value, height) << "the block's bottom edge is in view";

    // The wheel scrolls the way the user turns it, a line step a notch; a zero delta does nothing.
    QScrollBar* bar = design.Canvas().VerticalBar();
    const struct {
        int delta;
        int moved;
    } turns[] = {{-120, bar->singleStep()}, {0, 0}, {120, -bar->singleStep()}, {240, -2 * bar->singleStep()}};
    for (const auto& turn : turns) {
        bar->setValue(bar->maximum() / 2);
        const int before = bar->value();
        QWheelEvent wheel(QPointF(10, 10), design.Canvas().Canvas()->mapToGlobal(QPointF(10, 10)), {},
                          QPoint(0, turn.delta), Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(design.Canvas().Canvas(), &wheel);
        EXPECT_EQ(bar->value() - before, turn.moved) << turn.delta;
    }

    // A row of the ranking group marks the whole group's block, whose first question is current.
    Select(design, Tag(ids.rankingFirst + 1, ids.rank));
    ExpectBandOn(design, ids.rankingFirst);
    EXPECT_EQ(Design(window).Seleccion().MatID, ids.rankingId);

    // A page row marks its header and shows the top of the page.
    Select(design, QString::number(ids.rank));
    EXPECT_EQ(design.Estado().yiMask, 0);
    EXPECT_EQ(design.Estado().yfMask, design.ArregloYDibujo().at(0));
    EXPECT_EQ(design.Estado().idWizard, 0);
    EXPECT_EQ(design.Canvas().VerticalBar()->value(), 0);

    // Switching sections and back draws the selected element's page again.
    window->CambiarVista(kAnalisis);
    window->CambiarVista(kDiseno);
    EXPECT_EQ(design.PaginaMostrada(), ids.rank);
    EXPECT_EQ(list.ListIndex(), list.RowOfTag(QString::number(ids.rank)));
    EXPECT_FALSE(design.MyPicture().isNull());
    EXPECT_EQ(design.Estado().yiMask, 0);
    EXPECT_FALSE(design.MyMask().isNull());
}

TEST_F(DesignSectionTest, TheDesignMenuFollowsTheSelection) {
    winPrincipal* window = Open(MakeDesignSurvey("Menus.ovs", 0));
    ASSERT_NE(window, nullptr);
    ccDiseno& design = Design(window);
    const struct {
        QString tag;
        Row row;
        int pageId;
        bool addsQuestions;
    } cases[] = {
        {QString::number(ids.grid), Row::Page, ids.grid, true},
        {QString::number(ids.final), Row::Page, ids.final, false},
        {Tag(ids.date, ids.grid), Row::Question, 0, false},
        {QStringLiteral("matriz%1").arg(ids.matrixId), Row::Matrix, 0, false},
    };
    for (const auto& c : cases) {
        Select(design, c.tag);
        const MenuEnablingState state = window->EstadoMenus();
        EXPECT_EQ(state.outlineRows, 16) << c.tag.toStdString();
        EXPECT_EQ(state.selected, c.row) << c.tag.toStdString();
        EXPECT_EQ(state.selectedPageId, c.pageId) << c.tag.toStdString();
        EXPECT_EQ(window->EstadosItems().enabled.value(MenuItem::ArchivoImportarPregunta), c.addsQuestions)
            << c.tag.toStdString();
        EXPECT_EQ(window->ItemActivo(MenuItem::ArchivoImportarPregunta), c.addsQuestions)
            << c.tag.toStdString();
    }
    // Browser Preview previews the page of the selection.
    Select(design, Tag(ids.date, ids.grid));
    EXPECT_EQ(design.PaginaSeleccionada(), ids.grid);
}

TEST_F(DesignSectionTest, FoldersOpenedByHandStayOpenAfterARebuild) {
    winPrincipal* window = Open(MakeDesignSurvey("Folders.ovs", 0));
    ASSERT_NE(window, nullptr);
    ccDiseno& design = Design(window);
    clsListBoxIndice& list = design.lbEsquema();
    // Collapse All, then the user opens the second page (its group stays closed, as Collapse All
    // left it) and then the group.
    list.SetExpandirTodos(false);
    list.Ordenar(false);
    EXPECT_EQ(list.ListCount(), 5);
    list.RowItem(list.RowOfTag(QString::number(ids.grid)))->setExpanded(true);
    EXPECT_EQ(list.ListCount(), 5 + 2);
    list.RowItem(list.RowOfTag(QStringLiteral("matriz%1").arg(ids.matrixId)))->setExpanded(true);
    EXPECT_EQ(list.ListCount(), 5 + 2 + 3);

    // A rebuild (as after any change of the structure) keeps what the user opened.
    list.Ordenar(false);
    EXPECT_EQ(list.ListCount(), 5 + 2 + 3);
    EXPECT_TRUE(list.RowItem(list.RowOfTag(QString::number(ids.grid)))->isExpanded());
    EXPECT_FALSE(list.RowItem(list.RowOfTag(QString::number(ids.intro)))->isExpanded());
    EXPECT_EQ(list.ListIndex(), -1) << "a rebuild selects no row";
    EXPECT_TRUE(design.Estado().cargolisto);

    // Collapsing a folder that holds the selection selects the folder.
    list.RowItem(list.RowOfTag(QString::number(ids.grid)))->setExpanded(true);
    Select(design, Tag(ids.date, ids.grid));
    list.RowItem(list.RowOfTag(QString::number(ids.grid)))->setExpanded(false);
    EXPECT_EQ(list.ListIndex(), list.RowOfTag(QString::number(ids.grid)));
    EXPECT_EQ(design.PaginaMostrada(), ids.grid);
}

// Pages fold with the mouse: in the outline, the Conditions list and the Point Values list a click
// on a page row's arrow closes the page and a second click opens it again. A double click on the
// row keeps the action each list has (the outline and the Conditions list open the page's editor,
// the Point Values list has none) and folds nothing.
TEST_F(DesignSectionTest, PagesFoldByTheirArrowsAndADoubleClickFoldsNothing) {
    winPrincipal* window = Open(MakeDesignSurvey("Folding.ovs", 0));
    ASSERT_NE(window, nullptr);
    ASSERT_GT(Reglas(window->DBLite()).InsertarPorPagina(ids.intro, ids.final), 0);
    const auto page = [](QTreeWidget& list) {
        for (int i = 0; i < list.topLevelItemCount(); ++i) {
            if (list.topLevelItem(i)->text(0) == QLatin1String("Intro")) {
                return list.topLevelItem(i);
            }
        }
        return static_cast<QTreeWidgetItem*>(nullptr);
    };
    const auto click = [](QTreeWidget& list, QTreeWidgetItem* item, bool onArrow, bool twice) {
        const QRect row = list.visualItemRect(item);
        const QPoint point(onArrow ? row.left() - list.indentation() / 2 : row.left() + 20, row.center().y());
        if (twice) {
            // A double click comes after the first click's press and release, as the platform
            // delivers it.
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, point);
            QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, point);
        } else {
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, point);
        }
    };
    // Each list on the intro page: closed by its arrow, opened again, then double-clicked.
    // editor: the dialog the double click opens, when the list's own window is not modal.
    const auto check = [&](QTreeWidget& list, const QString& editor) {
        SCOPED_TRACE(list.objectName().toStdString());
        QTreeWidgetItem* intro = page(list);
        ASSERT_NE(intro, nullptr);
        ASSERT_TRUE(intro->isExpanded());
        EXPECT_TRUE(list.rootIsDecorated());
        click(list, intro, true, false);
        EXPECT_FALSE(intro->isExpanded()) << "the arrow closes the page";
        click(list, intro, true, false);
        EXPECT_TRUE(intro->isExpanded()) << "and opens it again";
        QString opened;
        std::optional<ModalWatch<QDialog>> watch;
        if (!editor.isEmpty()) {
            watch.emplace([&](QDialog& dialog) {
                opened = dialog.objectName();
                dialog.reject();
            });
        }
        click(list, intro, false, true);
        // The Conditions list is read again after its editor: its page is a new row.
        intro = page(list);
        ASSERT_NE(intro, nullptr);
        EXPECT_TRUE(intro->isExpanded()) << "a double click folds nothing";
        EXPECT_EQ(opened, editor);
    };

    ccDiseno& design = Design(window);
    check(design.lbEsquema(), "winWizardPagina");
    {
        winReglasDinamicas conditions(*window);
        conditions.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&conditions));
        // The Conditions window is modal itself: only its editor is answered.
        QString opened;
        ModalWatch<winAgregarReglaDinamica> editor([&](winAgregarReglaDinamica& dialog) {
            opened = dialog.objectName();
            dialog.reject();
        });
        check(*conditions.lbListaReglas(), "");
        EXPECT_EQ(opened, "winAgregarReglaDinamica");
        conditions.close();
    }
    {
        winParametrosSurvey settings(*window);
        settings.tpParametrosEncuesta()->setCurrentIndex(3);
        settings.chkTipoEvaluacion()->setChecked(true);
        settings.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&settings));
        check(*settings.lbCuestionario(), "");
        settings.close();
    }
}

// A window that opens draws its page once it stands on the screen, for the canvas it shows, and
// never before for a canvas not yet laid out (of a hundred pixels, which wraps every text).
TEST_F(DesignSectionTest, AWindowThatOpensDrawsItsPageOnlyOnceItIsShown) {
    const QString path = MakeDesignSurvey("Opening.ovs");
    // The program's start installs the renderer of its own skin: the counting one goes after it.
    Start();
    auto renderer = std::make_shared<CountingRenderer>();
    PageRenderer::Install(renderer);
    winPrincipal* window = Open(path);
    ASSERT_NE(window, nullptr);
    ccDiseno& design = Design(window);
    ASSERT_GE(renderer->pages, 1);
    EXPECT_FALSE(renderer->onScreen.contains(false)) << renderer->pages;
    EXPECT_EQ(renderer->widths.last(), design.Canvas().Canvas()->width());
    EXPECT_FALSE(design.MyPicture().isNull());
    EXPECT_EQ(design.Estado().yiMask, 0);
}

TEST_F(DesignSectionTest, TheSplitterLaysThePageOutOnceWhenItsBarIsLetGo) {
    winPrincipal* window = Open(MakeDesignSurvey("Splitter.ovs", 0));
    ASSERT_NE(window, nullptr);
    ccDiseno& design = Design(window);
    Select(design, Tag(ids.choice, ids.intro));
    auto renderer = std::make_shared<CountingRenderer>();
    PageRenderer::Install(renderer);
    QWidget* bar = design.wsVertical().handle(1);
    const int width = design.Canvas().Canvas()->width();
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(2, 20));
    for (int x = 10; x <= 60; x += 10) {
        QTest::mouseMove(bar, QPoint(2 + x, 20));
    }
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(62, 20));
    ASSERT_NE(design.Canvas().Canvas()->width(), width) << "the bar moved";
    EXPECT_EQ(renderer->pages, 1);
    EXPECT_FALSE(design.MyPicture().isNull());
    ExpectBandOn(design, ids.choice);
}

TEST_F(DesignSectionTest, AnotherContentUnderTheWindowRebuildsTheOutline) {
    winPrincipal* window = Open(MakeDesignSurvey("Before.ovs", 0));
    ASSERT_NE(window, nullptr);
    ccDiseno& design = Design(window);
    Select(design, Tag(ids.date, ids.grid));
    // The window goes on with a copy that has one page more in front (as after Save As).
    const QString copy = MakeDesignSurvey("After.ovs", 0);
    {
        SurveyDocument document;
        ASSERT_TRUE(document.Open(copy));
        ASSERT_GT(
            Paginas(&document.Connection()).Insertar("Cover", "Cover", "Hello", {}, false, {}, false, 1), 0);
        ASSERT_TRUE(document.Save().Written());
    }
    ASSERT_TRUE(window->Documento().CambiarACopia(copy));
    clsListBoxIndice& list = design.lbEsquema();
    EXPECT_EQ(list.ListCount(), 17);
    EXPECT_EQ(list.ListIndex(), 0);
    EXPECT_EQ(list.Cell(0, 0), "Cover");
    QList<int> pages;
    Paginas(window->DBLite()).ObtenerPaginasID(pages);
    EXPECT_EQ(design.PaginaMostrada(), pages.first()) << "the copy's first page is drawn";
    EXPECT_EQ(design.Seleccion().MyclsDatosPagina.PagID, pages.first());
    EXPECT_EQ(design.Seleccion().MyclsDatosEncuesta.NombreEncuesta, "After.ovs");
}

TEST_F(DesignSectionTest, ARowThatNamesNothingShowsTheFirstPage) {
    const QString path = MakeDesignSurvey("Gone.ovs", 0);
    winPrincipal* window = Open(path);
    ASSERT_NE(window, nullptr);
    ccDiseno& design = Design(window);
    Select(design, Tag(ids.date, ids.grid));
    // The page and its questions go behind the outline's back (a damaged document).
    ASSERT_TRUE(
        window->DBLite()->Execute(QStringLiteral("DELETE FROM preddatos WHERE pagid = %1").arg(ids.rank)));
    ASSERT_TRUE(
        window->DBLite()->Execute(QStringLiteral("DELETE FROM pagddatos WHERE pagid = %1").arg(ids.rank)));
    Select(design, Tag(ids.check, ids.rank));
    EXPECT_EQ(design.PaginaMostrada(), ids.intro);
    EXPECT_EQ(design.Estado().idWizard, 0);
    Select(design, QString::number(ids.rank));
    EXPECT_EQ(design.PaginaMostrada(), ids.intro);
    EXPECT_TRUE(BoxTexts().isEmpty());
}

TEST_F(DesignSectionTest, SelectingEveryRowOfAReadOnlySurveyWritesNothing) {
    const QString path = MakeDesignSurvey("ReadOnly.ovs", 2);
    {
        // Questions without chart settings: loading them would store the default ones.
        SurveyDocument document;
        ASSERT_TRUE(document.Open(path));
        ASSERT_TRUE(document.Connection().Execute(QStringLiteral("DELETE FROM predgrafico")));
        ASSERT_TRUE(document.Save().Written());
    }
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    const QByteArray before = Sha256(path);
    winPrincipal* window = Open(path);
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(window->ArchivoEscribible());
    ccDiseno& design = Design(window);
    clsListBoxIndice& list = design.lbEsquema();
    for (int row = 0; row < list.ListCount(); ++row) {
        Select(design, list.Tag(row));
        if (list.Tag(row) == Tag(ids.choice, ids.intro)) {
            EXPECT_FALSE(design.Seleccion().MyclsDatosPregunta.TipoGrafico.isEmpty())
                << "the default chart settings, in memory";
            EXPECT_EQ(design.Seleccion().MyclsDatosPregunta.AreaEtiqueta, 25);
        }
    }
    EXPECT_TRUE(BoxTexts().isEmpty());
    window->close();
    QTest::qWait(0);
    EXPECT_EQ(Sha256(path), before);
}

TEST(OutlineListTest, AColumnSortsAsDatesNumbersOrText) {
    const struct {
        QStringList cells;
        QString tag;
        int expected;
    } cases[] = {
        {{"10", "25", "-3"}, "", 1}, {{"10", "", "3"}, "", 0}, {{"10", "May"}, "", 0}, {{}, "", 0},
        {{"May", "x"}, "2,1", 2},
    };
    for (const auto& c : cases) {
        clsListBoxIndice list;
        for (const QString& cell : c.cells) {
            list.AddRow({cell});
        }
        list.SetColumnTag(0, c.tag);
        EXPECT_EQ(list.TipoColumna(0), c.expected) << c.cells.join(',').toStdString();
    }
}

}  // namespace

namespace {

TEST_F(DesignSectionTest, DeleteKeyAndDeleteItemDeleteTheSelectedElement) {
    winPrincipal* window = Open(MakeDesignSurvey("Delete.ovs", 0));
    ASSERT_NE(window, nullptr);
    ccDiseno& design = Design(window);
    clsListBoxIndice& list = design.lbEsquema();
    const int rows = list.ListCount();
    BoxTexts();

    // The Delete key on a question, confirmed: the row goes, the same row number stays selected.
    Select(design, Tag(ids.choice, ids.intro));
    const int row = list.ListIndex();
    const QString name = Preguntas(window->DBLite()).ObtenerNombre(ids.choice);
    scope.boxes().Answer(MessageBoxOutcome::Action);
    QTest::keyClick(&list, Qt::Key_Delete);
    EXPECT_EQ(BoxTexts(), QStringList{"Are you sure you want to delete the question \"" + name + "\"?"});
    EXPECT_EQ(list.ListCount(), rows - 1);
    EXPECT_EQ(list.RowOfTag(Tag(ids.choice, ids.intro)), -1);
    EXPECT_EQ(list.ListIndex(), row);
    EXPECT_TRUE(window->NecesitaGuardar());
    EXPECT_TRUE(design.Estado().cargolisto);

    // Edit > Delete Item on a page, answered No: nothing changes.
    Select(design, QString::number(ids.empty));
    scope.boxes().Answer(MessageBoxOutcome::Other);
    Item(MenuItem::EditBorrarElemento)->trigger();
    EXPECT_EQ(BoxTexts().size(), 1);
    EXPECT_EQ(list.ListCount(), rows - 1);

    // Confirmed, the page goes and the last row is selected when the selection fell off the end.
    const int pageRow = list.ListIndex();
    scope.boxes().Answer(MessageBoxOutcome::Action);
    Item(MenuItem::EditBorrarElemento)->trigger();
    BoxTexts();
    EXPECT_EQ(list.RowOfTag(QString::number(ids.empty)), -1);
    EXPECT_EQ(Paginas(window->DBLite()).ObtenerOrden(ids.final), 4);
    EXPECT_EQ(list.ListIndex(), std::min(pageRow, list.ListCount() - 1));

    // Edit > Delete Item on a question in the middle of its page: its neighbour below is selected.
    Select(design, Tag(ids.open, ids.intro));
    const int questionRow = list.ListIndex();
    const QString below = list.Tag(questionRow + 1);
    scope.boxes().Answer(MessageBoxOutcome::Action);
    Item(MenuItem::EditBorrarElemento)->trigger();
    BoxTexts();
    EXPECT_EQ(list.RowOfTag(Tag(ids.open, ids.intro)), -1);
    EXPECT_EQ(list.Tag(list.ListIndex()), below);

    // A locked survey refuses before anything is asked.
    window->SetBaseDatosLocked(true);
    Select(design, QString::number(ids.intro));
    QTest::keyClick(&list, Qt::Key_Delete);
    EXPECT_EQ(BoxTexts().size(), 1);
    EXPECT_NE(list.RowOfTag(QString::number(ids.intro)), -1);
}

TEST_F(DesignSectionTest, DroppingARowMovesItThroughTheChecks) {
    winPrincipal* window = Open(MakeDesignSurvey("Drag.ovs", 0));
    ASSERT_NE(window, nullptr);
    ccDiseno& design = Design(window);
    clsListBoxIndice& list = design.lbEsquema();
    EXPECT_TRUE(list.ArrastrePermitido());
    BoxTexts();

    // The open question dropped on the date question of the next page: after it, selected there.
    Select(design, Tag(ids.open, ids.intro));
    const int date = list.RowOfTag(Tag(ids.date, ids.grid));
    emit list.DragReorderRows(date);
    EXPECT_TRUE(BoxTexts().isEmpty());
    EXPECT_EQ(Preguntas(window->DBLite()).ObtenerPagID(ids.open), ids.grid);
    EXPECT_EQ(list.ListIndex(), date);
    EXPECT_EQ(list.Tag(date), Tag(ids.open, ids.grid));
    EXPECT_EQ(design.PaginaMostrada(), ids.grid);
    EXPECT_TRUE(window->NecesitaGuardar());

    // Onto the final page: refused with the section's message.
    Select(design, Tag(ids.check, ids.rank));
    emit list.DragReorderRows(list.RowOfTag(QString::number(ids.final)));
    EXPECT_EQ(BoxTexts(), QStringList{"Error: A final page cannot have questions."});
    EXPECT_EQ(Preguntas(window->DBLite()).ObtenerPagID(ids.check), ids.rank);

    // A locked survey refuses every move.
    window->SetBaseDatosLocked(true);
    Select(design, QString::number(ids.empty));
    emit list.DragReorderRows(0);
    EXPECT_EQ(BoxTexts().size(), 1);
    EXPECT_EQ(Paginas(window->DBLite()).ObtenerOrden(ids.empty), 4);
}

TEST_F(DesignSectionTest, TheOutlineMenuAndItsDispatcher) {
    winPrincipal* window = Open(MakeDesignSurvey("Menu.ovs", 0));
    ASSERT_NE(window, nullptr);
    ccDiseno& design = Design(window);
    clsListBoxIndice& list = design.lbEsquema();
    const QString add =
        "Add Page...,Add Question{Open...,Simple Choice...,Multiple "
        "Choice...,Matrix...,Ranking...,Date...}";
    const QString tail = ",-,Expand All,Collapse All";
    Select(design, Tag(ids.choice, ids.intro));
    EXPECT_EQ(Texto(design.LlenarContextualMenuEsquema()),
              "Edit{Question...,Type...,Values...,Validation...},-," + add +
                  ",-,Delete Question,Export Question..." + tail + ",-,Copy");
    Select(design, QString::number(ids.final));
    EXPECT_EQ(Texto(design.LlenarContextualMenuEsquema()),
              "Edit Page...,-,Add Page...,-,Delete Page" + tail + ",-,Copy");
    window->SetBaseDatosLocked(true);
    EXPECT_EQ(Texto(design.LlenarContextualMenuEsquema()), "Edit Page...,-,Expand All,Collapse All,-,Copy");
    window->SetBaseDatosLocked(false);
    ccDiseno::EstadoEsquema estado = design.Estado();
    estado.cargolisto = false;
    design.SetEstado(estado);
    EXPECT_TRUE(design.LlenarContextualMenuEsquema().isEmpty());
    estado.cargolisto = true;
    design.SetEstado(estado);

    const int rows = list.ListCount();
    design.AccionesMenuContextuales(DesignContextMenus::Comando::ColapsarTodo);
    EXPECT_EQ(list.ListCount(), 5);
    EXPECT_EQ(list.ListIndex(), 0);
    design.AccionesMenuContextuales(DesignContextMenus::Comando::ExpandirTodo);
    EXPECT_EQ(list.ListCount(), rows);
    BoxTexts();
    Select(design, QString::number(ids.empty));
    scope.boxes().Answer(MessageBoxOutcome::Action);
    design.AccionesMenuContextuales(DesignContextMenus::Comando::Borrar);
    BoxTexts();
    EXPECT_EQ(list.RowOfTag(QString::number(ids.empty)), -1);
}

}  // namespace

namespace {

// Reads the next pop-up menu from the event loop: its entries flat (a submenu as
// "title{child,...}", a disabled entry with a leading "~"), then chooses the entry of the text, or
// closes the menu when the text is empty or not offered enabled.
class NextMenu {
  public:
    explicit NextMenu(const QString& choose) : state_(std::make_shared<State>()) {
        state_->choose = choose;
        Arm(state_);
    }
    ~NextMenu() { state_->done = true; }
    QString Entries() const { return state_->entries; }
    bool Shown() const { return state_->shown; }

  private:
    struct State {
        QString choose;
        QString entries;
        bool shown = false;
        bool done = false;
    };
    static QString Flat(const QMenu& menu) {
        QStringList items;
        for (QAction* action : menu.actions()) {
            QString text = action->isSeparator() ? QStringLiteral("-") : action->text();
            if (!action->isEnabled()) {
                text.prepend(QLatin1Char('~'));
            }
            if (action->menu() != nullptr) {
                text += QLatin1Char('{') + Flat(*action->menu()) + QLatin1Char('}');
            }
            items << text;
        }
        return items.join(QLatin1Char(','));
    }
    static void Arm(const std::shared_ptr<State>& state) {
        QTimer::singleShot(5, [state] {
            if (state->done) {
                return;
            }
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr) {
                Arm(state);
                return;
            }
            state->shown = true;
            state->entries = Flat(*menu);
            QAction* chosen = nullptr;
            for (QAction* action : menu->actions()) {
                if (!state->choose.isEmpty() && action->text() == state->choose && action->isEnabled()) {
                    chosen = action;
                }
            }
            if (chosen == nullptr) {
                menu->close();
                return;
            }
            menu->setActiveAction(chosen);
            QTest::keyClick(menu, Qt::Key_Return);
        });
    }
    std::shared_ptr<State> state_;
};

// A right click on a widget, as the platform delivers it.
void ContextClick(QWidget* widget, const QPoint& point) {
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, widget->mapToGlobal(point));
    QCoreApplication::sendEvent(widget, &event);
}

TEST_F(DesignSectionTest, TheContextMenusOfTheOutlineThePictureAndTheArrowRunTheirCommands) {
    winPrincipal* window = Open(MakeDesignSurvey("Menus.ovs", 0));
    ASSERT_NE(window, nullptr);
    ccDiseno& design = Design(window);
    clsListBoxIndice& list = design.lbEsquema();
    BoxTexts();
    const QString edit = "Edit{Question...,Type...,Values...,Validation...}";

    // The picture's menu for the marked question: its editor's steps, delete, export.
    Select(design, Tag(ids.choice, ids.intro));
    QWidget* canvas = design.Canvas().Canvas();
    {
        NextMenu menu({});
        ContextClick(canvas, QPoint(20, 20));
        EXPECT_EQ(menu.Entries(), edit + ",-,Delete Question,Export Question...,-,Copy");
    }
    // Locked: nothing that changes the survey.
    window->SetBaseDatosLocked(true);
    {
        NextMenu menu({});
        ContextClick(canvas, QPoint(20, 20));
        EXPECT_EQ(menu.Entries(), edit + ",-,Export Question...,-,Copy");
    }
    window->SetBaseDatosLocked(false);

    // Copy on the picture copies the marked question; Paste is then offered there and pastes it.
    {
        NextMenu menu(QStringLiteral("Copy"));
        ContextClick(canvas, QPoint(20, 20));
        EXPECT_TRUE(menu.Shown());
    }
    const int copied = list.ListCount();
    {
        NextMenu menu(QStringLiteral("Paste"));
        ContextClick(canvas, QPoint(20, 20));
        EXPECT_EQ(menu.Entries(), edit + ",-,Delete Question,Export Question...,-,Copy,Paste");
    }
    EXPECT_TRUE(BoxTexts().isEmpty());
    EXPECT_EQ(list.ListCount(), copied + 1);
    EXPECT_EQ(Preguntas(window->DBLite()).ObtenerNombre(design.Estado().idWizard),
              Preguntas(window->DBLite()).ObtenerNombre(ids.choice) + "(1)")
        << "the pasted copy is the new mark";
    Select(design, Tag(ids.choice, ids.intro));

    // Delete Question chosen on the picture deletes the marked question, after the confirmation.
    const int rows = list.ListCount();
    scope.boxes().Answer(MessageBoxOutcome::Action);
    {
        NextMenu menu(QStringLiteral("Delete Question"));
        ContextClick(canvas, QPoint(20, 20));
        EXPECT_TRUE(menu.Shown());
    }
    EXPECT_EQ(BoxTexts().size(), 1);
    EXPECT_EQ(list.RowOfTag(Tag(ids.choice, ids.intro)), -1);
    EXPECT_EQ(list.ListCount(), rows - 1);
    EXPECT_TRUE(design.Estado().cargolisto);

    // The outline's menu by a right click on a page row; Delete Page there, answered No.
    Select(design, QString::number(ids.empty));
    QTreeWidgetItem* empty = list.RowItem(list.ListIndex());
    scope.boxes().Answer(MessageBoxOutcome::Other);
    {
        NextMenu menu(QStringLiteral("Delete Page"));
        ContextClick(list.viewport(), list.visualItemRect(empty).center());
        EXPECT_TRUE(menu.Entries().startsWith("Edit Page...,-,Add Page...,Add Question{"));
        EXPECT_TRUE(menu.Entries().endsWith(
            ",-,Delete Page,Import Question...,-,Expand All,Collapse All,-,Copy,Paste"))
            << "the question copied on the picture waits in the clipboard";
    }
    EXPECT_EQ(BoxTexts().size(), 1);
    EXPECT_NE(list.RowOfTag(QString::number(ids.empty)), -1);

    // The popup arrow under the outline opens the same menu; Collapse All closes every page.
    ASSERT_TRUE(design.paFlechaMenuContextual().isVisible());
    EXPECT_EQ(design.paFlechaMenuContextual().Orientacion(), 3);
    {
        NextMenu menu(QStringLiteral("Collapse All"));
        QTest::mouseClick(&design.paFlechaMenuContextual(), Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_TRUE(menu.Shown());
    }
    EXPECT_EQ(list.ListCount(), 5);
    EXPECT_EQ(list.ListIndex(), 0);
    EXPECT_TRUE(design.Estado().cargolisto);

    // A question's step with no question selected names no editor: nothing opens, nothing is said.
    design.AccionesMenuContextuales(DesignContextMenus::Comando::EditarPaso, 3);
    EXPECT_TRUE(BoxTexts().isEmpty());
    EXPECT_TRUE(design.Estado().cargolisto);

    // With the outline in focus the Edit menu offers Delete Item, Copy of the selected row, and
    // Paste of what the picture's menu copied.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    list.setFocus();
    ASSERT_EQ(QApplication::focusWidget(), &list);
    window->VerificarMenusActivos();
    EXPECT_TRUE(window->ItemActivo(MenuItem::EditBorrarElemento));
    EXPECT_TRUE(Item(MenuItem::EditCopy)->isEnabled());
    EXPECT_TRUE(Item(MenuItem::EditPaste)->isEnabled());
}

// The survey's only page, an ordinary one or a final one, goes by each road to the delete: the
// Delete key in the outline, Edit > Delete Item, and Delete Page in the outline's and the
// picture's menus.
TEST_F(DesignSectionTest, TheOnlyPageLeftIsDeletedByEveryRoad) {
    enum class Road { DeleteKey, EditMenu, OutlineMenu, PictureMenu };
    const Road roads[] = {Road::DeleteKey, Road::EditMenu, Road::OutlineMenu, Road::PictureMenu};
    const struct {
        const char* kept;
        int gone;
    } pages[] = {{"Welcome", 2}, {"Thank You", 1}};
    int made = 0;
    for (const auto& page : pages) {
        for (const Road road : roads) {
            SCOPED_TRACE(
                QStringLiteral("%1, road %2").arg(page.kept).arg(static_cast<int>(road)).toStdString());
            const QString path = MakeSurvey(QStringLiteral("Only %1.ovs").arg(++made));
            {
                Database db;
                ASSERT_TRUE(db.Connect(path));
                ASSERT_TRUE(
                    db.Execute(QStringLiteral("DELETE FROM pagddatos WHERE pagid = %1").arg(page.gone)));
            }
            winPrincipal* window = Open(path);
            ASSERT_NE(window, nullptr);
            ccDiseno& design = Design(window);
            clsListBoxIndice& list = design.lbEsquema();
            ASSERT_EQ(list.ListCount(), 1);
            ASSERT_EQ(list.ListIndex(), 0);
            list.setFocus();
            BoxTexts();
            scope.boxes().Answer(MessageBoxOutcome::Action);
            switch (road) {
                case Road::DeleteKey:
                    QTest::keyClick(&list, Qt::Key_Delete);
                    break;
                case Road::EditMenu: {
                    QAction* item = Item(MenuItem::EditBorrarElemento);
                    EXPECT_TRUE(item->isEnabled());
                    item->trigger();
                    break;
                }
                case Road::OutlineMenu: {
                    NextMenu menu(QStringLiteral("Delete Page"));
                    ContextClick(list.viewport(), list.visualItemRect(list.RowItem(0)).center());
                    EXPECT_TRUE(menu.Shown());
                    break;
                }
                case Road::PictureMenu: {
                    NextMenu menu(QStringLiteral("Delete Page"));
                    ContextClick(design.Canvas().Canvas(), QPoint(20, 20));
                    EXPECT_TRUE(menu.Shown());
                    break;
                }
            }
            EXPECT_EQ(BoxTexts(),
                      QStringList{QStringLiteral("Are you sure you want to delete the page \"%1\"?")
                                      .arg(QLatin1String(page.kept))});
            EXPECT_EQ(list.ListCount(), 0);
            QList<int> left;
            Paginas(window->DBLite()).ObtenerPaginasID(left);
            EXPECT_TRUE(left.isEmpty());
            EXPECT_TRUE(window->NecesitaGuardar());
        }
    }
}

// A received survey whose only page the file numbers 0: Delete says why it cannot delete it.
TEST_F(DesignSectionTest, APageTheFileNumbersZeroIsNotDeletedWithoutAWord) {
    const QString path = MakeSurvey(QStringLiteral("Numbered 0.ovs"));
    {
        Database db;
        ASSERT_TRUE(db.Connect(path));
        ASSERT_TRUE(db.Execute(
            QStringLiteral("DELETE FROM pagddatos WHERE pagid = 2; UPDATE pagddatos SET pagid = 0")));
    }
    winPrincipal* window = Open(path);
    ASSERT_NE(window, nullptr);
    clsListBoxIndice& list = Design(window).lbEsquema();
    ASSERT_EQ(list.Tag(list.ListIndex()), "0");
    BoxTexts();
    QTest::keyClick(&list, Qt::Key_Delete);
    EXPECT_EQ(BoxTexts(),
              QStringList{"Error: The page could not be deleted. The survey file numbers it 0 or below, "
                          "which Orvenda Survey never does: another program made or changed the file."});
    EXPECT_EQ(list.ListCount(), 1);
    EXPECT_FALSE(window->NecesitaGuardar());
}

// A received survey whose question the file numbers 0: no road to an editor opens one (the page
// editor took it for its page); each says why, as Delete does.
TEST_F(DesignSectionTest, AQuestionTheFileNumbersZeroOpensNoEditorByAnyRoad) {
    const QString path = MakeDesignSurvey("Question 0.ovs", 0);
    {
        Database db;
        ASSERT_TRUE(db.Connect(path));
        ASSERT_TRUE(db.Execute(
            QStringLiteral("UPDATE preddatos SET preid = 0 WHERE preid = %1; UPDATE resddatos SET preid = 0 "
                           "WHERE preid = %1; UPDATE predgrafico SET preid = 0 WHERE preid = %1")
                .arg(ids.open)));
    }
    winPrincipal* window = Open(path);
    ASSERT_NE(window, nullptr);
    ccDiseno& design = Design(window);
    clsListBoxIndice& list = design.lbEsquema();
    const QString refusal =
        "Error: The question cannot be edited. The survey file numbers it 0 or below, which Orvenda Survey "
        "never does: another program made or changed the file.";
    const struct {
        const char* road;
        std::function<void()> take;
    } roads[] = {
        {"double click",
         [&] {
             const QPoint point = list.visualItemRect(list.RowItem(list.ListIndex())).center();
             QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, point);
         }},
        {"Return", [&] { QTest::keyClick(&list, Qt::Key_Return); }},
        {"the outline's Edit entry",
         [&] {
             NextMenu menu(QStringLiteral("Edit Page..."));
             ContextClick(list.viewport(), list.visualItemRect(list.RowItem(list.ListIndex())).center());
             EXPECT_TRUE(menu.Shown());
             EXPECT_TRUE(menu.Entries().startsWith("Edit Page...")) << menu.Entries().toStdString();
         }},
        {"the Edit step of the menus",
         [&] { design.AccionesMenuContextuales(DesignContextMenus::Comando::EditarPaso, 0); }},
        {"a hit of Find", [&] { design.AbrirResultadoBusqueda("kBuscarPreguntas", 0, "pregunta", "What"); }},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        Select(design, Tag(0, ids.intro));
        BoxTexts();
        QString opened;
        {
            ModalWatch<QDialog> watch(
                [&](QDialog& dialog) {
                    opened = dialog.objectName();
                    dialog.reject();
                },
                300);
            road.take();
            QTest::qWait(30);
        }
        EXPECT_EQ(BoxTexts(), QStringList{refusal});
        EXPECT_EQ(opened, QString());
    }

    // That row still selected, a sound question marked on the picture: its Edit step opens it.
    Select(design, Tag(0, ids.intro));
    const qsizetype block = design.ArregloPreIDDibujo().indexOf(ids.choice);
    ASSERT_GT(block, 0);
    int top = 0;
    for (qsizetype i = 0; i < block; ++i) {
        top += design.ArregloYDibujo().at(i);
    }
    design.DibujarMascaraClick(0, top + 1 + design.Canvas().DibujoMoverVertical(), true);
    ASSERT_EQ(design.Estado().idWizard, ids.choice);
    ASSERT_EQ(list.ListIndex(), list.RowOfTag(Tag(0, ids.intro)));
    BoxTexts();
    QString opened;
    {
        ModalWatch<QDialog> watch([&](QDialog& dialog) {
            opened = dialog.objectName();
            dialog.reject();
        });
        design.AccionesMenuContextuales(DesignContextMenus::Comando::EditarPaso, 1);
    }
    EXPECT_EQ(opened, "winWizardSeleccionSimple");
    EXPECT_TRUE(BoxTexts().isEmpty());
    EXPECT_FALSE(window->NecesitaGuardar());
}

// A survey that can only be read: a question that a cross-tabulation uses opens straight into its
// editor, read-only, without the word that only its texts may change.
TEST_F(DesignSectionTest, AReadOnlySurveyOpensALinkedQuestionsEditorWithoutAWord) {
    const QString path = MakeDesignSurvey("Linked.ovs", 0);
    {
        SurveyDocument document;
        ASSERT_TRUE(document.Open(path));
        ASSERT_GT(PreguntasCruzadas(&document.Connection()).Insertar("By choice", ids.choice, ids.check), 0);
        ASSERT_TRUE(document.Save().Written());
    }
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    winPrincipal* window = Open(path);
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(window->MotivoSoloLectura().isEmpty());
    ASSERT_TRUE(ModFuncionesOV::VinculosDePregunta(window->DBLite(), ids.choice, 3, 0).cruzada)
        << "a survey that can be written hears of the link";
    ccDiseno& design = Design(window);
    Select(design, Tag(ids.choice, ids.intro));
    BoxTexts();
    QString opened;
    {
        ModalWatch<QDialog> watch([&](QDialog& dialog) {
            opened = dialog.objectName();
            dialog.reject();
        });
        QTest::keyClick(&design.lbEsquema(), Qt::Key_Return);
    }
    EXPECT_EQ(opened, "winWizardSeleccionSimple");
    EXPECT_TRUE(BoxTexts().isEmpty());
}

// The first page added to an empty survey through its editor: when the editor closes the survey
// window is the active one again and its outline has the focus, so Edit offers what the outline's
// selection allows.
TEST_F(DesignSectionTest, AfterThePageEditorTheWindowsEditMenuFollowsTheOutline) {
    const QString path = MakeSurvey(QStringLiteral("Empty.ovs"));
    {
        Database db;
        ASSERT_TRUE(db.Connect(path));
        ASSERT_TRUE(db.Execute(QStringLiteral("DELETE FROM pagddatos")));
    }
    winPrincipal* window = Open(path);
    ASSERT_NE(window, nullptr);
    ccDiseno& design = Design(window);
    clsListBoxIndice& list = design.lbEsquema();
    ASSERT_EQ(list.ListCount(), 0);
    EXPECT_FALSE(Item(MenuItem::EditBorrarElemento)->isEnabled());
    {
        ModalWatch<winWizardPagina> watch([](winWizardPagina& editor) {
            editor.efNombre()->setText(QStringLiteral("First"));
            editor.pbOk()->click();
        });
        Item(MenuItem::DisenoEncuestaAgregarPagina)->trigger();
    }
    ASSERT_EQ(list.ListCount(), 1);
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_EQ(QApplication::focusWidget(), &list);
    EXPECT_TRUE(Item(MenuItem::EditBorrarElemento)->isEnabled());
    EXPECT_TRUE(Item(MenuItem::EditCopy)->isEnabled());
    scope.boxes().Answer(MessageBoxOutcome::Action);
    Item(MenuItem::EditBorrarElemento)->trigger();
    EXPECT_EQ(BoxTexts(), QStringList{"Are you sure you want to delete the page \"First\"?"});
    EXPECT_EQ(list.ListCount(), 0);
}

TEST_F(DesignSectionTest, ARowDraggedWithTheMouseIsMovedAndRenumbered) {
    winPrincipal* window = Open(MakeDesignSurvey("MouseDrag.ovs", 0));
    ASSERT_NE(window, nullptr);
    ccDiseno& design = Design(window);
    clsListBoxIndice& list = design.lbEsquema();
    BoxTexts();

    // Drags the row of the tag with the mouse and lets it go over the row of the other tag.
    auto drag = [&](const QString& from, const QString& onto) {
        Select(design, from);
        QWidget* viewport = list.viewport();
        const int target = list.RowOfTag(onto);
        const QPoint start = list.visualItemRect(list.RowItem(list.RowOfTag(from))).center();
        const QPoint end = list.visualItemRect(list.RowItem(target)).center();
        QTest::mousePress(viewport, Qt::LeftButton, {}, start);
        // Less than the drag distance is no drag.
        QTest::mouseMove(viewport, start + QPoint(1, 0));
        EXPECT_EQ(list.FilaDestino(), -1);
        for (int step = 1; step <= 4; ++step) {
            QTest::mouseMove(viewport, start + (end - start) * step / 4);
        }
        // The selection stays on the dragged row; the frame is on the row under the mouse.
        EXPECT_EQ(list.Tag(list.ListIndex()), from);
        EXPECT_EQ(list.FilaDestino(), target);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, end);
        EXPECT_EQ(list.FilaDestino(), -1);
    };
    const auto orders = [&](int pagid) {
        QList<int> preids;
        Preguntas(window->DBLite()).ObtenerPreguntaID(pagid, preids);
        QList<int> numbers;
        for (int preid : preids) {
            numbers << Preguntas(window->DBLite()).ObtenerOrden(preid);
        }
        return std::make_pair(preids, numbers);
    };

    // The choice question dragged up onto the open question goes before it: orders 1, 2.
    drag(Tag(ids.choice, ids.intro), Tag(ids.open, ids.intro));
    EXPECT_TRUE(BoxTexts().isEmpty());
    EXPECT_EQ(orders(ids.intro), std::make_pair(QList<int>{ids.choice, ids.open}, QList<int>{1, 2}));
    EXPECT_EQ(list.Tag(list.ListIndex()), Tag(ids.choice, ids.intro));
    EXPECT_TRUE(window->NecesitaGuardar());

    // The empty page dragged up onto the first page becomes page 1; the others follow it.
    drag(QString::number(ids.empty), QString::number(ids.intro));
    QList<int> pagids;
    Paginas(window->DBLite()).ObtenerPaginasID(pagids);
    EXPECT_EQ(pagids, (QList<int>{ids.empty, ids.intro, ids.grid, ids.rank, ids.final}));
    for (int k = 0; k < pagids.size(); ++k) {
        EXPECT_EQ(Paginas(window->DBLite()).ObtenerOrden(pagids.at(k)), k + 1);
    }
    EXPECT_EQ(list.Tag(0), QString::number(ids.empty));

    // Escape during a drag gives it up: the release moves nothing.
    {
        Select(design, Tag(ids.check, ids.rank));
        QWidget* viewport = list.viewport();
        const QPoint start = list.visualItemRect(list.RowItem(list.ListIndex())).center();
        const QPoint end = list.visualItemRect(list.RowItem(0)).center();
        QTest::mousePress(viewport, Qt::LeftButton, {}, start);
        QTest::mouseMove(viewport, (start + end) / 2);
        QTest::mouseMove(viewport, end);
        EXPECT_EQ(list.FilaDestino(), 0);
        QTest::keyClick(&list, Qt::Key_Escape);
        EXPECT_EQ(list.FilaDestino(), -1);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, end);
        EXPECT_EQ(Preguntas(window->DBLite()).ObtenerPagID(ids.check), ids.rank);
        EXPECT_EQ(Preguntas(window->DBLite()).ObtenerOrden(ids.check), 1);
        EXPECT_TRUE(BoxTexts().isEmpty());
    }

    // The date question dragged down onto the final page: refused, nothing moves.
    drag(Tag(ids.date, ids.grid), QString::number(ids.final));
    EXPECT_EQ(BoxTexts(), QStringList{"Error: A final page cannot have questions."});
    EXPECT_EQ(Preguntas(window->DBLite()).ObtenerPagID(ids.date), ids.grid);
}

// A flowchart window as the views' registry knows it: counts its redraws.
class CountingFlowchart final : public ModFuncionesOV::VistaDiagrama {
  public:
    void DiagramaDibujar() override { ++redraws; }
    void RepintarLienzo() override {}
    int redraws = 0;
};

TEST_F(DesignSectionTest, EachCommandsChangesReachTheListenersOnce) {
    winPrincipal* window = Open(MakeDesignSurvey("Listeners.ovs", 0));
    ASSERT_NE(window, nullptr);
    ccDiseno& design = Design(window);
    clsListBoxIndice& list = design.lbEsquema();
    // Downloaded results, saved: a move then takes them with it (two changes announced).
    ASSERT_TRUE(window->DBLite()->Execute(
        QStringLiteral("insert into ovusers (susid) values (1); insert into ovanswers values (1, 1, %1, 0)")
            .arg(ids.open)));
    ASSERT_TRUE(window->Guardar());
    ASSERT_FALSE(window->NecesitaGuardar());
    BoxTexts();
    CountingFlowchart flowchart;
    ModFuncionesOV::RegistrarVistaDiagrama(&flowchart);
    const auto registered = qScopeGuard([&flowchart] { ModFuncionesOV::RetirarVistaDiagrama(&flowchart); });
    int emissions = 0;
    QStringList heard;
    SurveyDocument& document = window->Documento().Document();
    const QObject context;
    QObject::connect(&document, &SurveyDocument::Changed, &context, [&emissions] { ++emissions; });
    QObject::connect(&document, &SurveyDocument::ResultsChanged, &context,
                     [&heard] { heard << QStringLiteral("results"); });
    QObject::connect(
        &document, &SurveyDocument::ElementMoved, &context,
        [&heard](DocumentChange::Element, int id) { heard << QStringLiteral("moved %1").arg(id); });
    QObject::connect(
        &document, &SurveyDocument::ElementRemoved, &context,
        [&heard](DocumentChange::Element, int id) { heard << QStringLiteral("removed %1").arg(id); });

    // The open question dropped on the next page, the results given up: one emission of both.
    Select(design, Tag(ids.open, ids.intro));
    scope.boxes().Answer(MessageBoxOutcome::Action);
    scope.boxes().Answer(MessageBoxOutcome::Action);
    emit list.DragReorderRows(list.RowOfTag(Tag(ids.date, ids.grid)));
    EXPECT_EQ(BoxTexts().size(), 2);
    EXPECT_EQ(heard, QStringList({QStringLiteral("moved %1").arg(ids.open), "results"}));
    EXPECT_EQ(emissions, 1);
    EXPECT_EQ(flowchart.redraws, 1);
    EXPECT_TRUE(window->NecesitaGuardar());
    EXPECT_TRUE(window->windowTitle().endsWith(QLatin1String(" *")));

    // Edit > Delete Item on the empty page: one change, one emission, one redraw.
    heard.clear();
    Select(design, QString::number(ids.empty));
    scope.boxes().Answer(MessageBoxOutcome::Action);
    Item(MenuItem::EditBorrarElemento)->trigger();
    BoxTexts();
    EXPECT_EQ(heard, QStringList{QStringLiteral("removed %1").arg(ids.empty)});
    EXPECT_EQ(emissions, 2);
    EXPECT_EQ(flowchart.redraws, 2);

    // A refused command announces nothing: a locked survey deletes nothing.
    heard.clear();
    window->SetBaseDatosLocked(true);
    Select(design, QString::number(ids.intro));
    Item(MenuItem::EditBorrarElemento)->trigger();
    BoxTexts();
    EXPECT_TRUE(heard.isEmpty());
    EXPECT_EQ(emissions, 2);
    EXPECT_EQ(flowchart.redraws, 2);
}

}  // namespace
