// WinSurveySettings: the New Survey Settings window of pre-release builds, an early form of the
// survey settings bound to no survey: four tabs, of which Invitations holds the invitation options
// panel, and an OK/Cancel pair in the lower right corner that follows the corner when the window
// is resized. It reads and writes nothing; its buttons do nothing yet.
#pragma once

#include <QWidget>

class QTabWidget;
class ccOkCancelButtons;
class ccSurveyParametersInvitations;

class WinSurveySettings final : public QWidget {
    Q_OBJECT

  public:
    WinSurveySettings();

    // Design > (Alpha) New Survey Settings Window...: one more window, not modal, freed when
    // closed.
    static WinSurveySettings* Abrir();

    QTabWidget* TabPanel1() const { return TabPanel1_; }
    ccSurveyParametersInvitations* ccSurveyParametersInvitations1() const { return invitations_; }
    ccOkCancelButtons* ccOkCancelButtons1() const { return buttons_; }

    static QString kWinSurveySettings();
    static QString ktbFilter();
    static QString ktbInvitations();
    static QString ktbTemplate();
    static QString ktbPoints();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QTabWidget* TabPanel1_;
    ccSurveyParametersInvitations* invitations_;
    ccOkCancelButtons* buttons_;
};
