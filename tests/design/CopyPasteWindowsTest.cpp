// Copy and paste through Edit > Copy and Edit > Paste between two real survey windows, offscreen:
// the places a paste takes for each kind of row, the new row selected and the window marked
// modified, a paste after the first window closed, the outline's context menu, and the refusals of
// a read-only file, a locked survey and a No to the results questions.
#include <gtest/gtest.h>

#include <QAction>
#include <QCryptographicHash>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "DesignSurvey.h"
#include "OutlineInvariants.h"
#include "WindowFixture.h"
#include "design/ElementosDiseno.h"
#include "design/widgets/ccDiseno.h"
#include "design/widgets/clsListBoxIndice.h"
#include "document/Preguntas.h"

namespace {

using namespace DocumentWindowRules;

QString Tag(int preid, int pagid) {
    return QStringLiteral("%1-%2").arg(preid).arg(pagid);
}

QByteArray Sha256(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

class CopyPasteWindowsTest : public SurveyWindowTest {
  protected:
    QString MakeDesignSurvey(const QString& name) {
        const QString path = folder.file(name);
        PageSurvey survey(path);
        ids = BuildDesignSurvey(survey);
        EXPECT_TRUE(survey.document.Save().Written());
        survey.document.Close();
        return path;
    }

    static ccDiseno& Design(winPrincipal* window) {
        return *static_cast<ccDiseno*>(window->Seccion(kDiseno));
    }

    // The window in front, its outline holding the focus on the row of the tag.
    void Focus(winPrincipal* window, const QString& tag) {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        clsListBoxIndice& list = Design(window).lbEsquema();
        const int row = list.RowOfTag(tag);
        ASSERT_GE(row, 0) << tag.toStdString();
        list.SetListIndex(row);
        list.setFocus();
        ASSERT_EQ(QApplication::focusWidget(), &list);
    }

    // Chooses the Edit menu's item as the user does; false when it is not offered.
    bool Choose(MenuItem item) {
        QAction* action = Item(item);
        if (action == nullptr || !action->isEnabled()) {
            return false;
        }
        action->trigger();
        return true;
    }

    QString SelectedTag(winPrincipal* window) {
        clsListBoxIndice& list = Design(window).lbEsquema();
        return list.ListIndex() >= 0 ? list.Tag(list.ListIndex()) : QString();
    }

    DesignSurvey ids;
};

// The Edit menu, opened from the keyboard while the outline has the focus, offers what Ctrl+C and
// Ctrl+V do: the menu bar and the open menu take the keyboard, but their items are meant for the
// outline behind them.
TEST_F(CopyPasteWindowsTest, TheOpenEditMenuOffersCopyAndPasteOfTheOutline) {
    winPrincipal* window = Open(MakeDesignSurvey("Menu.ovs"));
    ASSERT_NE(window, nullptr);
    QMenu* edit = app->MenuBar().Menu(MenuItem::EditarMenu);
    ASSERT_NE(edit, nullptr);
    auto* bar = window->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    const auto offered = [&] {
        // As the keyboard opens it: the bar takes the focus, then the menu drops.
        bar->setFocus(Qt::MenuBarFocusReason);
        edit->popup(window->mapToGlobal(QPoint(10, 10)));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(edit));
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return QApplication::activePopupWidget() == edit; }, kEventLimitMs));
        const QString states = QStringLiteral("%1%2")
                                   .arg(int(Item(MenuItem::EditCopy)->isEnabled()))
                                   .arg(int(Item(MenuItem::EditPaste)->isEnabled()));
        edit->close();
        EXPECT_TRUE(
            QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, kEventLimitMs));
        return states;
    };
    Focus(window, Tag(ids.choice, ids.intro));
    EXPECT_EQ(offered(), "10") << "nothing copied yet";
    ASSERT_TRUE(Choose(MenuItem::EditCopy));
    Focus(window, Tag(ids.choice, ids.intro));
    EXPECT_EQ(offered(), "11");
    BoxTexts();
}

TEST_F(CopyPasteWindowsTest, CopiedInOneWindowPastedInAnotherAlsoAfterTheFirstClosed) {
    winPrincipal* first = Open(MakeDesignSurvey("First.ovs"));
    ASSERT_NE(first, nullptr);
    const DesignSurvey a = ids;
    winPrincipal* second = Open(MakeDesignSurvey("Second.ovs"));
    ASSERT_NE(second, nullptr);
    const DesignSurvey b = ids;
    BoxTexts();

    // Nothing copied yet: Copy is offered on a row, Paste is not.
    Focus(first, Tag(a.choice, a.intro));
    EXPECT_FALSE(Choose(MenuItem::EditPaste));
    ASSERT_TRUE(Choose(MenuItem::EditCopy));
    EXPECT_FALSE(first->NecesitaGuardar()) << "copying changes nothing";

    const struct {
        QString target;
        const char* layout;
    } places[] = {
        {QString::number(b.empty),
         "Intro(Q1,Q2) Grid(G3[Q4,Q5,Q6],Q7) Rank(Q8,G9[Q10,Q11]) Empty(Q2(1)) End()"},
        {Tag(b.check, b.rank),
         "Intro(Q1,Q2) Grid(G3[Q4,Q5,Q6],Q7) Rank(Q8,Q2(2),G9[Q10,Q11]) Empty(Q2(1)) End()"},
        {QStringLiteral("matriz%1").arg(b.matrixId),
         "Intro(Q1,Q2) Grid(G3[Q4,Q5,Q6],Q2(3),Q7) Rank(Q8,Q2(2),G9[Q10,Q11]) Empty(Q2(1)) End()"},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.target.toStdString());
        Focus(second, place.target);
        ASSERT_TRUE(Choose(MenuItem::EditPaste));
        EXPECT_EQ(OutlineLayout(*second->DBLite()), QString::fromUtf8(place.layout));
        EXPECT_EQ(BrokenInvariants(*second->DBLite()), QStringList());
        // The new question's row is selected, its page drawn.
        const QString selected = SelectedTag(second);
        const int preid = selected.section('-', 0, 0).toInt();
        EXPECT_TRUE(Preguntas(second->DBLite()).ObtenerNombre(preid).startsWith(QLatin1String("Q2(")));
        EXPECT_EQ(Design(second).PaginaMostrada(), Preguntas(second->DBLite()).ObtenerPagID(preid));
        EXPECT_TRUE(Design(second).Estado().cargolisto);
    }
    EXPECT_TRUE(second->NecesitaGuardar());
    EXPECT_TRUE(second->windowTitle().endsWith(QLatin1String(" *")));
    EXPECT_TRUE(BoxTexts().isEmpty());

    // A matrix group copied by one of its rows arrives whole, its rows consecutive.
    Focus(first, Tag(a.matrixFirst + 1, a.grid));
    ASSERT_TRUE(Choose(MenuItem::EditCopy));
    first->close();
    QTest::qWait(0);
    Focus(second, Tag(b.open, b.intro));
    ASSERT_TRUE(Choose(MenuItem::EditPaste));
    const QString group = SelectedTag(second);
    ASSERT_TRUE(group.startsWith(QLatin1String("matriz"))) << group.toStdString();
    MatrizListaMenuDiseno pasted, source;
    ASSERT_EQ(ElementosDiseno::LeerMatriz(second->DBLite(), group.mid(6).toInt(), pasted), 1);
    ASSERT_EQ(ElementosDiseno::LeerMatriz(second->DBLite(), b.matrixId, source), 1);
    source.Nombre += QStringLiteral("(1)");
    EXPECT_EQ(pasted, source);
    EXPECT_TRUE(OutlineLayout(*second->DBLite()).startsWith(QLatin1String("Intro(Q1,G3(1)[Q4,Q5,Q6],Q2) ")));
    EXPECT_EQ(BrokenInvariants(*second->DBLite()), QStringList());
}

TEST_F(CopyPasteWindowsTest, TheOutlinesMenuCopiesAndPastesToo) {
    winPrincipal* window = Open(MakeDesignSurvey("Menu.ovs"));
    ASSERT_NE(window, nullptr);
    ccDiseno& design = Design(window);
    Focus(window, QString::number(ids.grid));
    auto entries = [&] {
        QStringList texts;
        for (const DesignContextMenus::ItemMenu& item : design.LlenarContextualMenuEsquema()) {
            texts << item.texto;
        }
        return texts;
    };
    EXPECT_TRUE(entries().contains(QStringLiteral("Copy")));
    EXPECT_FALSE(entries().contains(QStringLiteral("Paste")));
    design.AccionesMenuContextuales(DesignContextMenus::Comando::Copiar);
    EXPECT_TRUE(entries().contains(QStringLiteral("Paste")));
    design.AccionesMenuContextuales(DesignContextMenus::Comando::Pegar);
    EXPECT_EQ(OutlineLayout(*window->DBLite()),
              "Intro(Q1,Q2) Grid(G3[Q4,Q5,Q6],Q7) Grid(1)() Rank(Q8,G9[Q10,Q11]) Empty() End()");
    EXPECT_EQ(SelectedTag(window), QString::number(ids.final + 1));
    EXPECT_TRUE(design.Estado().cargolisto);
    // Locked: copying stays, pasting goes.
    window->SetBaseDatosLocked(true);
    EXPECT_TRUE(entries().contains(QStringLiteral("Copy")));
    EXPECT_FALSE(entries().contains(QStringLiteral("Paste")));
}

TEST_F(CopyPasteWindowsTest, ARefusedPasteLeavesTheRowsAsTheyWere) {
    const QString readOnly = MakeDesignSurvey("ReadOnly.ovs");
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    const QByteArray before = Sha256(readOnly);
    winPrincipal* source = Open(MakeDesignSurvey("Source.ovs"));
    ASSERT_NE(source, nullptr);
    Focus(source, Tag(ids.choice, ids.intro));
    ASSERT_TRUE(Choose(MenuItem::EditCopy));
    winPrincipal* locked = Open(MakeDesignSurvey("Locked.ovs"));
    ASSERT_NE(locked, nullptr);
    winPrincipal* frozen = Open(readOnly);
    ASSERT_NE(frozen, nullptr);
    ASSERT_FALSE(frozen->ArchivoEscribible());
    BoxTexts();

    // Read-only first, even on a locked survey.
    frozen->SetBaseDatosLocked(true);
    const QString rowsBefore = OutlineSnapshot(*frozen->DBLite());
    Focus(frozen, QString::number(ids.empty));
    ASSERT_TRUE(Choose(MenuItem::EditPaste));
    EXPECT_EQ(BoxTexts(), QStringList{"Error: This file is read only, this operation is not permitted."});
    EXPECT_EQ(OutlineSnapshot(*frozen->DBLite()), rowsBefore);

    locked->SetBaseDatosLocked(true);
    const QString lockedBefore = OutlineSnapshot(*locked->DBLite());
    Focus(locked, QString::number(ids.empty));
    ASSERT_TRUE(Choose(MenuItem::EditPaste));
    EXPECT_EQ(BoxTexts(),
              QStringList{"The survey is locked: You cannot modify the structure of the survey. Unlock "
                          "the survey to modify it, go to Design -> Lock Survey."});
    EXPECT_EQ(OutlineSnapshot(*locked->DBLite()), lockedBefore);

    // Results: No to either question writes nothing; the survey is not marked modified.
    locked->SetBaseDatosLocked(false);
    ASSERT_TRUE(locked->DBLite()->Execute(QStringLiteral("insert into ovusers (susid) values (1)")));
    const QString withResults = OutlineSnapshot(*locked->DBLite());
    for (const int yeses : {0, 1}) {
        for (int i = 0; i < yeses; ++i) {
            scope.boxes().Answer(MessageBoxOutcome::Action);
        }
        scope.boxes().Answer(MessageBoxOutcome::Other);
        ASSERT_TRUE(Choose(MenuItem::EditPaste));
        EXPECT_EQ(BoxTexts().size(), yeses + 1);
        EXPECT_EQ(OutlineSnapshot(*locked->DBLite()), withResults);
    }
    EXPECT_FALSE(locked->NecesitaGuardar());

    frozen->close();
    QTest::qWait(0);
    EXPECT_EQ(Sha256(readOnly), before);
}

}  // namespace
