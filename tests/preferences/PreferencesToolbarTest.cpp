// The Preferences window's Toolbar page: it acts at once on every open survey window, outside OK
// and Cancel.
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "PreferencesWindowFixture.h"
#include "controls/widgets/DWToolBarItem.h"
#include "controls/widgets/DWToolbar.h"
#include "controls/widgets/DWToolbarSupportCustomizeWindow.h"
#include "preferences/AppState.h"
#include "preferences/PreferencesHolder.h"
#include "preferences/clsPreferencias.h"
#include "preferences/widgets/winPreferencias.h"
#include "support/ModalWatch.h"
#include "window/widgets/SecondaryToolbarStrip.h"

namespace {

// The captions come in bar order, so comparing two of these lists checks the order of the buttons
// as well as which ones are there.
QStringList Captions(const DWToolbar* bar) {
    QStringList captions;
    for (int i = 0; i < bar->Count(); ++i) {
        captions << bar->Item(i)->Caption();
    }
    return captions;
}

}  // namespace

TEST_F(PreferencesWindowTest, HideActsAtOnceOnEverySurveyWindowAndCancelKeepsIt) {
    winPrincipal* first = Open(MakeSurvey("First.ovs"));
    winPrincipal* second = Open(MakeSurvey("Second.ovs"));
    ASSERT_TRUE(first && second);
    second->CambiarVista(DocumentWindowRules::kAnalisis);
    // Both measures are taken while the bar still shows. The strip is later expected at stripTop -
    // height, and with a height of zero that check would pass without any movement.
    const int height = first->DWToolbarPrincipal()->height();
    const int stripTop = first->cvBarraToolbarSecundario()->y();
    ASSERT_GT(height, 0);

    winPreferencias* window = OpenPreferences();
    window->lbPreferencias()->setCurrentRow(winPreferencias::kPaginaToolbar);
    // click() toggles the box and emits clicked() as a user's click does; setChecked() would not
    // emit clicked().
    window->cbOcultarPrincipal()->click();
    ASSERT_TRUE(window->cbOcultarPrincipal()->isChecked());
    for (winPrincipal* survey : {first, second}) {
        EXPECT_TRUE(survey->DWToolbarPrincipal()->isHidden()) << survey->windowTitle().toStdString();
    }
    // The section bars and the section move up into the room the main toolbar had.
    EXPECT_EQ(first->cvBarraToolbarSecundario()->y(), stripTop - height);
    // The menu item is ticked while the bar shows, the opposite sense of the box, and Customize is
    // enabled only while there is a bar to see.
    EXPECT_FALSE(Item(MenuItem::VistaBarraHerramientaPrincipal)->isChecked());
    EXPECT_FALSE(window->pbEditarPrincipal()->isEnabled());
    EXPECT_TRUE(ModFuncionesOV::PreferenciasVigentes()->ConsultarOcultoToolbarPrincipal());

    window->cbOcultarPrincipal()->click();
    for (winPrincipal* survey : {first, second}) {
        EXPECT_FALSE(survey->DWToolbarPrincipal()->isHidden());
    }
    EXPECT_EQ(first->cvBarraToolbarSecundario()->y(), stripTop);
    EXPECT_TRUE(Item(MenuItem::VistaBarraHerramientaPrincipal)->isChecked());
    EXPECT_TRUE(window->pbEditarPrincipal()->isEnabled());

    // Cancel does not undo the page.
    window->cbOcultarPrincipal()->click();
    QTest::mouseClick(window->pbCancelar(), Qt::LeftButton);
    EXPECT_TRUE(first->DWToolbarPrincipal()->isHidden());
    EXPECT_TRUE(ModFuncionesOV::PreferenciasVigentes()->ConsultarOcultoToolbarPrincipal());
    // The stored flag says "hidden" and the running state says "shown", so after the third click
    // one must be true and the other false.
    EXPECT_FALSE(AppState::Get().ToolBarPrincipalMostrado);
}

TEST_F(PreferencesWindowTest, CustomizeStoresTheMainToolbarAndReloadsItInEverySurveyWindow) {
    winPrincipal* first = Open(MakeSurvey("First.ovs"));
    winPrincipal* second = Open(MakeSurvey("Second.ovs"));
    ASSERT_TRUE(first && second);
    second->CambiarVista(DocumentWindowRules::kInvitaciones);
    const QStringList before = Captions(first->DWToolbarPrincipal());
    // Without a Help button, indexOf() in the callback would give -1 and setCurrentRow(-1) would
    // select no row to remove.
    ASSERT_TRUE(before.contains("Help"));

    winPreferencias* window = OpenPreferences();
    window->lbPreferencias()->setCurrentRow(winPreferencias::kPaginaToolbar);
    QStringList listed;
    // The watch must exist before Customize is clicked: the callback works the customise window
    // while that click is still being handled, and `listed` is already filled when the click
    // returns.
    const ModalWatch<DWToolbarSupportCustomizeWindow> watch(
        [&listed](DWToolbarSupportCustomizeWindow& customise) {
            for (int row = 0; row < customise.ToolList()->count(); ++row) {
                listed << customise.ToolList()->item(row)->text();
            }
            // Help off the bar, and text only.
            customise.ToolList()->setCurrentRow(static_cast<int>(listed.indexOf("Help")));
            QTest::mouseClick(customise.RemoveButton(), Qt::LeftButton);
            customise.ModePopup()->setCurrentIndex(4);
            // Qt emits activated() only for a user's choice, not for setCurrentIndex(), so the
            // signal is sent by hand to make the window take the new mode.
            emit customise.ModePopup()->activated(4);
            QTest::mouseClick(customise.SaveButton(), Qt::LeftButton);
        });
    QTest::mouseClick(window->pbEditarPrincipal(), Qt::LeftButton);
    EXPECT_EQ(listed, before) << "the customise window shows the stored main toolbar";

    QStringList expected = before;
    expected.removeAll("Help");
    for (winPrincipal* survey : {first, second}) {
        SCOPED_TRACE(survey->windowTitle().toStdString());
        EXPECT_EQ(Captions(survey->DWToolbarPrincipal()), expected);
        EXPECT_EQ(survey->DWToolbarPrincipal()->Mode(), 4);
        EXPECT_FALSE(survey->DWToolbarPrincipal()->isHidden());
    }
    // Each window presses the button of the section it shows.
    EXPECT_TRUE(Pressed(first->DWToolbarPrincipal(), "Design"));
    EXPECT_TRUE(Pressed(second->DWToolbarPrincipal(), "Invitations"));
    EXPECT_FALSE(Pressed(second->DWToolbarPrincipal(), "Design"));

    QString name;
    // The values start as the opposite of what is expected (-1 and true), so a query that left
    // them untouched would fail the checks below.
    int mode = -1;
    bool hidden = true;
    QList<int> ids;
    QList<bool> flags;
    ModFuncionesOV::PreferenciasVigentes()->ConsultarValoresToolbarPrincipal(name, mode, hidden, ids, flags);
    EXPECT_EQ(name, "principal");
    EXPECT_EQ(mode, 4);
    EXPECT_FALSE(hidden);
    // Removing a button does not shorten the stored list. All thirteen entries stay, the two -1
    // entries included, and Help, the last one with id 11, is marked by its flag alone.
    EXPECT_EQ(ids, (QList<int>{1, 2, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11}));
    EXPECT_EQ(flags.count(true), 1);
    EXPECT_TRUE(flags.last()) << "Help waits among the hidden buttons";
}

TEST_F(PreferencesWindowTest, CustomizeWorksWithoutAnySurveyWindow) {
    // No survey is opened first, so OpenPreferences starts the program itself and the Toolbar page
    // has no survey window to act on.
    winPreferencias* window = OpenPreferences();
    window->lbPreferencias()->setCurrentRow(winPreferencias::kPaginaToolbar);
    int shown = 0;
    const ModalWatch<DWToolbarSupportCustomizeWindow> watch(
        [&shown](DWToolbarSupportCustomizeWindow& customise) {
            // The count matters because a callback that never ran would also never run its own
            // check, and the title would go untested.
            ++shown;
            EXPECT_EQ(customise.windowTitle(), "Customize Toolbar");
            customise.close();
        });
    QTest::mouseClick(window->pbEditarPrincipal(), Qt::LeftButton);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(BoxTexts().isEmpty());
    // Stored again unchanged, and shown.
    QString name;
    int mode = -1;
    bool hidden = true;
    QList<int> ids;
    QList<bool> flags;
    ModFuncionesOV::PreferenciasVigentes()->ConsultarValoresToolbarPrincipal(name, mode, hidden, ids, flags);
    // These are the same ids as after Help was removed in the test above, since a removal changes
    // a flag and not the list.
    EXPECT_EQ(ids, (QList<int>{1, 2, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11}));
    EXPECT_FALSE(hidden);
    EXPECT_EQ(mode, 0);
}
