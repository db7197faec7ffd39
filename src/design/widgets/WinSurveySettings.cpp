/*
 * Lays out a separate window with four tabs, the second holding the invitations panel, and a
 * button pair pinned to the lower right corner. Abrir creates and shows it, and Qt deletes it when
 * it closes. Captions come from static methods that call LocalText, so code outside the window can
 * get the same words.
 */
#include "design/widgets/WinSurveySettings.h"

#include <QResizeEvent>
#include <QTabWidget>

#include "common/platform/PlatformServices.h"
#include "design/widgets/ccOkCancelButtons.h"
#include "design/widgets/ccSurveyParametersInvitations.h"

namespace {

// Where a tab's page begins in the window: the panel's controls are placed in window coordinates.
constexpr int kPageLeft = 22;
constexpr int kPageTop = 40;

}  // namespace

WinSurveySettings::WinSurveySettings() : QWidget(nullptr, Qt::Window) {
    setObjectName(QStringLiteral("WinSurveySettings"));
    // The window has no parent, so this attribute is what frees it. A pointer returned by Abrir is
    // dead once the window closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setWindowTitle(kWinSurveySettings());
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    resize(563, 603);

    TabPanel1_ = new QTabWidget(this);
    TabPanel1_->setObjectName(QStringLiteral("TabPanel1"));
    TabPanel1_->setGeometry(20, 14, 461, 511);
    // The order of the titles fixes the page indexes: the panel below goes on pages[1] because
    // Invitations is second.
    const QString titles[] = {ktbFilter(), ktbInvitations(), ktbTemplate(), ktbPoints()};
    QWidget* pages[4];
    for (int i = 0; i < 4; ++i) {
        pages[i] = new QWidget(TabPanel1_);
        TabPanel1_->addTab(pages[i], titles[i]);
    }
    invitations_ = new ccSurveyParametersInvitations(pages[1]);
    invitations_->setObjectName(QStringLiteral("ccSurveyParametersInvitations1"));
    // Window position 36, 53 becomes 14, 13 inside the page.
    invitations_->move(36 - kPageLeft, 53 - kPageTop);
    TabPanel1_->setCurrentIndex(0);

    buttons_ = new ccOkCancelButtons(this);
    buttons_->setObjectName(QStringLiteral("ccOkCancelButtons1"));
    buttons_->move(width() - buttons_->width(), height() - buttons_->height());
    setTabOrder(TabPanel1_, buttons_);
}

WinSurveySettings* WinSurveySettings::Abrir() {
    auto* window = new WinSurveySettings();
    window->show();
    return window;
}

void WinSurveySettings::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The buttons keep to the lower right corner; the tabs stay where they are.
    buttons_->move(width() - buttons_->width(), height() - buttons_->height());
}

QString WinSurveySettings::kWinSurveySettings() {
    return LocalText("WinSurveySettings.kWinSurveySettings", "New Survey Settings");
}

QString WinSurveySettings::ktbFilter() {
    return LocalText("WinSurveySettings.ktbFilter", "Filter");
}

QString WinSurveySettings::ktbInvitations() {
    return LocalText("WinSurveySettings.ktbInvitations", "Invitations");
}

QString WinSurveySettings::ktbTemplate() {
    return LocalText("WinSurveySettings.ktbTemplate", "Template");
}

QString WinSurveySettings::ktbPoints() {
    return LocalText("WinSurveySettings.ktbPoints", "Points");
}
