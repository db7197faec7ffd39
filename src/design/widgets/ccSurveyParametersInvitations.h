// ccSurveyParametersInvitations: the invitation options panel of the New Survey Settings window
// (426 by 454): survey by invitation, the texts of the invitation pages in read-only fields with an
// Edit... button each, and the Save & Continue Later button with its caption and message, whose
// two groups are enabled while its box is ticked. The texts are five properties; the panel loads
// and stores nothing, and its Edit... buttons do nothing yet.
#pragma once

#include <QWidget>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;

class ccSurveyParametersInvitations final : public QWidget {
    Q_OBJECT

  public:
    explicit ccSurveyParametersInvitations(QWidget* parent = nullptr);

    QString MessageInvitationCodeRequired() const;
    void SetMessageInvitationCodeRequired(const QString& text);
    QString MessageInvalidInvitationCode() const;
    void SetMessageInvalidInvitationCode(const QString& text);
    QString MessageSurveyAlreadyTaken() const;
    void SetMessageSurveyAlreadyTaken(const QString& text);
    QString MessageSaveAndContinueButton() const;
    void SetMessageSaveAndContinueButton(const QString& text);
    QString MessageSurveySaved() const;
    void SetMessageSurveySaved(const QString& text);

    QCheckBox* cbSurveyByInvitation() const { return cbSurveyByInvitation_; }
    QGroupBox* gbMessageInvitationCodeRequired() const { return groups_[0]; }
    QGroupBox* gbMessageInvalidInvitationCode() const { return groups_[1]; }
    QGroupBox* gbMessageSurveyAlreadyTaken() const { return groups_[2]; }
    QGroupBox* gbMessageSaveAndContinueButton() const { return groups_[3]; }
    QGroupBox* gbMessageSurveySaved() const { return groups_[4]; }
    QLineEdit* tfMessageInvitationCodeRequired() const { return fields_[0]; }
    QLineEdit* tfMessageInvalidInvitationCode() const { return fields_[1]; }
    QLineEdit* tfMessageSurveyAlreadyTaken() const { return fields_[2]; }
    QLineEdit* tfMessageSaveAndContinueButton() const { return fields_[3]; }
    QLineEdit* tfMessageSurveySaved() const { return fields_[4]; }
    QPushButton* pbMessageInvitationCodeRequired() const { return buttons_[0]; }
    QPushButton* pbMessageInvalidInvitationCode() const { return buttons_[1]; }
    QPushButton* pbMessageSurveyAlreadyTaken() const { return buttons_[2]; }
    QPushButton* pbMessageSaveAndContinueButton() const { return buttons_[3]; }
    QPushButton* pbMessageSurveySaved() const { return buttons_[4]; }
    QCheckBox* cbSaveAndContinueLaterButton() const { return cbSaveAndContinueLaterButton_; }
    QFrame* LineMBS1() const { return LineMBS1_; }

  private:
    void cbSaveAndContinueLaterButton_Action();
    void AddGroup(int index, const char* name, const QString& caption, int top);

    QCheckBox* cbSurveyByInvitation_ = nullptr;
    QCheckBox* cbSaveAndContinueLaterButton_ = nullptr;
    QFrame* LineMBS1_ = nullptr;
    QGroupBox* groups_[5] = {};
    QLineEdit* fields_[5] = {};
    QPushButton* buttons_[5] = {};
};
