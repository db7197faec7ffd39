/*
 * Lays out the panel at fixed pixel positions and routes every message text through a numbered
 * slot. The constructor makes the parts from top to bottom, and AddGroup stores each group with
 * its field and button under one index in three parallel arrays. The getters and setters reach the
 * line edits through that same index, so the fields themselves hold the texts and no second copy
 * exists. The tab order and the first enabling need the finished widgets and therefore come last.
 */
#include "design/widgets/ccSurveyParametersInvitations.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "common/platform/PlatformServices.h"

namespace {

// The lookup key is the class name, a dot and the given name, as in
// "ccSurveyParametersInvitations.kpbEdit". The joined QByteArray is a temporary that lives until
// the call returns, so its pointer must not be kept.
QString Text(const char* name, const char* english) {
    return LocalText((QByteArray("ccSurveyParametersInvitations.") + name).constData(), english);
}

}  // namespace

ccSurveyParametersInvitations::ccSurveyParametersInvitations(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ccSurveyParametersInvitations"));
    resize(426, 454);
    cbSurveyByInvitation_ = new QCheckBox(Text("kcbSurveyByInvitation", "Survey by invitation"), this);
    cbSurveyByInvitation_->setObjectName(QStringLiteral("cbSurveyByInvitation"));
    cbSurveyByInvitation_->setGeometry(0, 0, 426, 20);
    // The last number is the group's top. Groups are 66 high and start 78 apart within a block
    // (32, 110, 188), which leaves gaps of 12; the last one starts at 388 and ends at 454, the
    // panel's height.
    AddGroup(
        0, "MessageInvitationCodeRequired",
        Text("kgbMessageInvitationCodeRequired", "Welcome page's message asking for the invitation code"),
        32);
    AddGroup(1, "MessageInvalidInvitationCode",
             Text("kgbMessageInvalidInvitationCode", "Error message when the invitation code is invalid"),
             110);
    AddGroup(
        2, "MessageSurveyAlreadyTaken",
        Text("kgbMessageSuveyAlreadyTaken", "Message if the invitation code already answered the survey"),
        188);
    // The doubled ampersand shows as a single one; Qt would take a lone ampersand as the mark of a
    // keyboard shortcut.
    cbSaveAndContinueLaterButton_ = new QCheckBox(
        Text("kcbSaveAndContinueLaterButton", "Show the \"Save && Continue Later\" button"), this);
    cbSaveAndContinueLaterButton_->setObjectName(QStringLiteral("cbSaveAndContinueLaterButton"));
    cbSaveAndContinueLaterButton_->setGeometry(20, 278, 406, 20);
    AddGroup(3, "MessageSaveAndContinueButton",
             Text("kgbMessageSaveAndContinueButton", "Caption of the \"Save && Continue Later\" button"),
             310);
    AddGroup(4, "MessageSurveySaved",
             Text("kgbMessageSurveySaved", "Message after the survey has been saved"), 388);
    // A black rule between the invitation messages and the Save & Continue Later options.
    LineMBS1_ = new QFrame(this);
    LineMBS1_->setObjectName(QStringLiteral("LineMBS1"));
    LineMBS1_->setGeometry(20, 266, 398, 1);
    // A plain QFrame without a frame shape draws nothing itself, so the line is its background:
    // one pixel high, filled with the palette's Window colour. Without the automatic fill the
    // black set below would not show.
    LineMBS1_->setAutoFillBackground(true);
    QPalette black = LineMBS1_->palette();
    black.setColor(QPalette::Window, Qt::black);
    LineMBS1_->setPalette(black);

    // Top to bottom; in each group the Edit... button before its field.
    QWidget* order[] = {cbSurveyByInvitation_,
                        buttons_[0],
                        fields_[0],
                        buttons_[1],
                        fields_[1],
                        buttons_[2],
                        fields_[2],
                        cbSaveAndContinueLaterButton_,
                        buttons_[3],
                        fields_[3],
                        buttons_[4],
                        fields_[4]};
    // Links each widget to the one before it, so the pairs must be set in this order to form one
    // chain. The array copies the pointers, which is why it is built after all AddGroup calls.
    for (size_t i = 1; i < std::size(order); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
    // The toggled signal comes only with a change, so the starting state is applied by hand: the
    // box begins unticked and groups 3 and 4 begin disabled.
    cbSaveAndContinueLaterButton_Action();
    connect(cbSaveAndContinueLaterButton_, &QCheckBox::toggled, this,
            [this] { cbSaveAndContinueLaterButton_Action(); });
}

// Places are the panel's; the group's field and button lie inside it.
void ccSurveyParametersInvitations::AddGroup(int index, const char* name, const QString& caption, int top) {
    // The group's left edge in the panel. Subtracting it turns a panel x into one inside the
    // group: the field's 34 becomes 14 and the button's 338 becomes 318. The y values 30 and 32
    // already count from the group's top.
    constexpr int kLeft = 20;
    auto* group = new QGroupBox(caption, this);
    group->setObjectName(QStringLiteral("gb") + QLatin1String(name));
    group->setGeometry(kLeft, top, 406, 66);
    auto* button = new QPushButton(Text("kpbEdit", "Edit..."), group);
    button->setObjectName(QStringLiteral("pb") + QLatin1String(name));
    button->setGeometry(338 - kLeft, 32, 80, 20);
    // In a dialog a push button is auto-default unless told otherwise, and Enter could then press
    // Edit... instead of the dialog's own default button.
    button->setAutoDefault(false);
    auto* field = new QLineEdit(group);
    field->setObjectName(QStringLiteral("tf") + QLatin1String(name));
    field->setGeometry(34 - kLeft, 30, 292, 22);
    field->setReadOnly(true);
    // The index must be 0 to 4 and used once; nothing checks it. Qt's parent chain owns the
    // widgets, so these pointers are never deleted here.
    groups_[index] = group;
    fields_[index] = field;
    buttons_[index] = button;
}

// Disabling a group box also disables the field and button inside it. The texts stay in place and
// can still be read and set by the program.
void ccSurveyParametersInvitations::cbSaveAndContinueLaterButton_Action() {
    const bool on = cbSaveAndContinueLaterButton_->isChecked();
    groups_[3]->setEnabled(on);
    groups_[4]->setEnabled(on);
}

// Index 0 is the slot given to this message's AddGroup call in the constructor; renumbering a
// group there means changing its getter, setter and header accessors too.
QString ccSurveyParametersInvitations::MessageInvitationCodeRequired() const {
    return fields_[0]->text();
}
// Read-only stops typing, not setText. A QLineEdit keeps at most 32767 characters by default and
// cuts off the rest.
void ccSurveyParametersInvitations::SetMessageInvitationCodeRequired(const QString& text) {
    fields_[0]->setText(text);
}
QString ccSurveyParametersInvitations::MessageInvalidInvitationCode() const {
    return fields_[1]->text();
}
void ccSurveyParametersInvitations::SetMessageInvalidInvitationCode(const QString& text) {
    fields_[1]->setText(text);
}
QString ccSurveyParametersInvitations::MessageSurveyAlreadyTaken() const {
    return fields_[2]->text();
}
void ccSurveyParametersInvitations::SetMessageSurveyAlreadyTaken(const QString& text) {
    fields_[2]->setText(text);
}
QString ccSurveyParametersInvitations::MessageSaveAndContinueButton() const {
    return fields_[3]->text();
}
void ccSurveyParametersInvitations::SetMessageSaveAndContinueButton(const QString& text) {
    fields_[3]->setText(text);
}
QString ccSurveyParametersInvitations::MessageSurveySaved() const {
    return fields_[4]->text();
}
void ccSurveyParametersInvitations::SetMessageSurveySaved(const QString& text) {
    fields_[4]->setText(text);
}
