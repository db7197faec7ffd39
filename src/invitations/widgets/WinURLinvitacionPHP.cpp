/*
 * Asks for the address of the survey script and its optional login, and stores them in the
 * document behind the survey window. The constructor builds the controls, fits the window to its
 * closed height and then fills the fields from the stored form. One flag, expanded_, says whether
 * the login part is open, and the whole layout is derived from it on each toggle. OK gathers the
 * fields into a ScriptAddressForm, which does the checking, the warning and the saving, and the
 * window closes only after a successful write.
 */
#include "invitations/widgets/WinURLinvitacionPHP.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "common/net/RequestChecks.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/widgets/Dialogs.h"
#include "common/widgets/WidgetHelpers.h"
#include "controls/widgets/clsSuperStaticText.h"
#include "invitations/ScriptAddressForm.h"
#include "section/SectionHost.h"
#include "section/widgets/ReadOnlyWindow.h"

namespace {

// Opening the login part adds 61 pixels (178 - 117), room for the two login rows. Both heights
// leave out the read-only line.
constexpr int kAncho = 384;
constexpr int kAltoCerrado = 117;
constexpr int kAltoAbierto = 178;

}  // namespace

WinURLinvitacionPHP::WinURLinvitacionPHP(SectionHost& target)
    : QDialog(qobject_cast<QWidget*>(&target.Ventana())), target_(target) {
    setObjectName(QStringLiteral("WinURLinvitacionPHP"));
    setWindowTitle(ScriptAddressForm::kConfigurarURLPHP());
    // CustomizeWindowHint drops the default title bar buttons, so only the title and the close box
    // named here remain.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    CreateControls();
    AplicarAlto();
    // Cancel where OK was laid out, OK 12 pixels to its right.
    ModFuncionesGenerales::SimpleSwapButtons({1, 0}, QList<QPushButton*>{pbAceptar_, pbCancelar_});
    // Has to follow AplicarAlto, which until now finds soloLectura_ null and sets the plain closed
    // height.
    soloLectura_ = ReadOnlyWindow::Prepare(*this, target_, {pbAceptar_});
    const ScriptAddressForm stored = ScriptAddressForm::Load(target_.DBLite());
    // Kept apart from the field, so that OK can compare what was typed with what the document held
    // on opening.
    storedUrl_ = stored.url;
    efURL_->setText(stored.url);
    efUsuario_->setText(stored.user);
    efClave_->setText(stored.password);
}

// Lays everything out for the open window; AplicarAlto then hides the login rows and moves the
// buttons up.
void WinURLinvitacionPHP::CreateControls() {
    auto* stURL = new QLabel(ScriptAddressForm::kstURL(), this);
    stURL->setGeometry(20, 14, 35, 20);
    efURL_ = new QLineEdit(this);
    efURL_->setObjectName(QStringLiteral("efURL"));
    efURL_->setGeometry(67, 13, 297, 22);

    paLoginInfo_ = new QToolButton(this);
    paLoginInfo_->setObjectName(QStringLiteral("paLoginInfo"));
    paLoginInfo_->setGeometry(18, 47, 14, 14);
    paLoginInfo_->setAutoRaise(true);
    paLoginInfo_->setArrowType(Qt::RightArrow);
    // Tab reaches the arrow, but a click on it leaves the focus in the field being typed in.
    paLoginInfo_->setFocusPolicy(Qt::TabFocus);
    auto* stLogin = new QLabel(ScriptAddressForm::kstLoginOpcional(), this);
    stLogin->setGeometry(36, 43, 328, 20);
    QFont small = stLogin->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    stLogin->setFont(small);

    stUsername_ = new clsSuperStaticText(ScriptAddressForm::kstLogin(), this);
    stUsername_->setGeometry(67, 70, 80, 20);
    efUsuario_ = new QLineEdit(this);
    efUsuario_->setObjectName(QStringLiteral("efUsuario"));
    efUsuario_->setGeometry(159, 69, 205, 22);
    stPassword_ = new clsSuperStaticText(ScriptAddressForm::kstPassword(), this);
    stPassword_->setGeometry(67, 102, 80, 20);
    efClave_ = new QLineEdit(this);
    efClave_->setObjectName(QStringLiteral("efClave"));
    efClave_->setGeometry(159, 102, 205, 22);
    efClave_->setEchoMode(QLineEdit::Password);

    pbAceptar_ = new QPushButton(LocalText("App.kpbAceptar", "OK"), this);
    pbAceptar_->setObjectName(QStringLiteral("pbAceptar"));
    pbAceptar_->setGeometry(172, 136, 90, 22);
    pbAceptar_->setDefault(true);
    pbCancelar_ = new QPushButton(LocalText("App.kpbCancelar", "Cancel"), this);
    pbCancelar_->setObjectName(QStringLiteral("pbCancelar"));
    pbCancelar_->setGeometry(274, 136, 90, 22);
    // Keeps Cancel from taking the default role from OK when it gets the focus.
    pbCancelar_->setAutoDefault(false);

    // The arrow was created second but comes last here, so Tab goes from field to field and on to
    // the buttons.
    setTabOrder(efURL_, efUsuario_);
    setTabOrder(efUsuario_, efClave_);
    setTabOrder(efClave_, pbAceptar_);
    setTabOrder(pbAceptar_, pbCancelar_);
    setTabOrder(pbCancelar_, paLoginInfo_);

    connect(paLoginInfo_, &QToolButton::clicked, this, [this] { AlternarLogin(); });
    connect(pbAceptar_, &QPushButton::clicked, this, [this] { pbAceptar_Action(); });
    // Escape and the close box reject the window as Cancel does.
    connect(pbCancelar_, &QPushButton::clicked, this, &QDialog::reject);
}

// Positions are computed from the height without the read-only line, which sits just below that
// height. Closed, the buttons go to 117 - 20 - 22 = 75; open, to 178 - 20 - 22 = 136. Their x is
// left alone, so the swap made in the constructor survives each toggle.
void WinURLinvitacionPHP::AplicarAlto() {
    const int height = expanded_ ? kAltoAbierto : kAltoCerrado;
    setFixedSize(kAncho, height + ReadOnlyWindow::AddedHeight(soloLectura_));
    if (soloLectura_ != nullptr) {
        soloLectura_->move(soloLectura_->x(), height);
    }
    // The casts give the labels and the line edits the one type that the braced list needs.
    for (QWidget* control : {static_cast<QWidget*>(stUsername_), static_cast<QWidget*>(stPassword_),
                             static_cast<QWidget*>(efUsuario_), static_cast<QWidget*>(efClave_)}) {
        control->setVisible(expanded_);
    }
    // The buttons keep 20 pixels from the bottom edge.
    for (QPushButton* button : {pbAceptar_, pbCancelar_}) {
        button->move(button->x(), height - 20 - button->height());
    }
    paLoginInfo_->setArrowType(expanded_ ? Qt::DownArrow : Qt::RightArrow);
}

void WinURLinvitacionPHP::AlternarLogin() {
    expanded_ = !expanded_;
    AplicarAlto();
}

bool WinURLinvitacionPHP::Seleccionar(InvitationField field, const QString& text) {
    QLineEdit* control = nullptr;
    switch (field) {
        case InvitationField::SurveyUrl:
            control = efURL_;
            break;
        case InvitationField::SurveyUrlUser:
            control = efUsuario_;
            break;
        case InvitationField::SurveyUrlPassword:
            control = efClave_;
            break;
        default:
            return false;
    }
    ModFuncionesGenerales::SelectTextWithin(control, text);
    return true;
}

void WinURLinvitacionPHP::pbAceptar_Action() {
    const ScriptAddressForm form{efURL_->text(), efUsuario_->text(), efClave_->text()};
    const QString title = target_.NombreEncuesta();
    if (const Outcome refusal = form.Check(); refusal.state == Outcome::State::Refused) {
        // The refusal is recognised by its text, so this must be built from the same user name
        // that Check saw.
        ModMensajes::ShowOutcome(refusal, this, title);
        // A refused user name is shown where it is mended.
        if (refusal.Text() == RequestChecks::LoginRefusal(form.user)) {
            // Opened before the focus is set, as a hidden field cannot show the cursor.
            if (!expanded_) {
                AlternarLogin();
            }
            efUsuario_->setFocus();
        }
        return;
    }
    // Without permission to write, nothing is stored and the window stays open.
    if (!target_.PuedeEscribir()) {
        return;
    }
    // Told once, and the address is stored all the same: a server may offer nothing better.
    if (const QString warning = form.ClearTextWarning(storedUrl_);
        !warning.isEmpty() && form.url.trimmed() != warnedUrl_) {
        // Remembered before saving: if the save fails and OK is pressed again, the same address
        // brings no second warning, while a different one can.
        warnedUrl_ = form.url.trimmed();
        ModMensajes::MsgBox2(warning, ModMensajes::kCautionIcon, title, this);
    }
    if (const Outcome saved = form.Save(target_.DBLite()); !saved.Written()) {
        ModMensajes::ShowOutcome(saved, this, title);
        return;
    }
    accept();
}

void WinURLinvitacionPHP::AccionAsignarURLInvitacion(SectionHost& target, InvitationField field,
                                                     const QString& text) {
    // Lives on the stack until exec returns. The selection is made before showing, and its result
    // is ignored because the window opens even for a field it lacks.
    WinURLinvitacionPHP window(target);
    window.Seleccionar(field, text);
    window.exec();
}
