/*
 * Runs the Preferences window inside the started application, with the scripted services in place
 * of the program's, and turns list rows into mouse clicks. The services are installed before the
 * window is made and removed after the base class has torn down its windows.
 */
#include "PreferencesWindowFixture.h"

#include <QTest>

#include "controls/widgets/ConstantsListbox.h"
#include "preferences/PreferencesHolder.h"
#include "preferences/clsPreferencias.h"
#include "preferences/widgets/winPreferencias.h"

void PreferencesWindowTest::TearDown() {
    SurveyWindowTest::TearDown();
    PreferencesWindowServices::Install(nullptr);
}

winPreferencias* PreferencesWindowTest::OpenPreferences() {
    if (!app) {
        Start();
    }
    // The same `prefs` object is installed at each opening, so its counter and queues carry over
    // when a test opens the window several times.
    PreferencesWindowServices::Install(prefs);
    auto* window = new winPreferencias();
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    return window;
}

QByteArray PreferencesWindowTest::StoredBytes() {
    const QString path = folder.file(QStringLiteral("stored-preferences.xml"));
    EXPECT_EQ(ModFuncionesOV::PreferenciasVigentes()->WriteFile(path), 1);
    return FileBytes(path);
}

namespace {

QPoint CellCentre(ConstantsListbox* list, int row, int column) {
    // visualRect() answers in viewport coordinates, so the clicks must go to the list's viewport
    // and not to the list itself.
    return list->visualRect(list->model()->index(row, column)).center();
}

}  // namespace

void PreferencesWindowTest::ClickRowButton(ConstantsListbox* list, int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, CellCentre(list, row, 0));
}

void PreferencesWindowTest::ClickRowText(ConstantsListbox* list, int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, CellCentre(list, row, 1));
}
