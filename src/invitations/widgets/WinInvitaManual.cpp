#include "invitations/widgets/WinInvitaManual.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/widgets/Dialogs.h"
#include "common/widgets/WidgetHelpers.h"
#include "invitations/InviteeLines.h"
#include "invitations/ModuloFuncionesInvitacion.h"
#include "invitations/widgets/InvitationsHost.h"
#include "section/SectionHost.h"

WinInvitaManual::WinInvitaManual(SectionHost& target, InvitationsHost& section)
    : QDialog(qobject_cast<QWidget*>(&target.Ventana())), target_(target), section_(section) {
    setObjectName(QStringLiteral("WinInvitaManual"));
    setWindowTitle(kInvitarUsuariosManual());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(479, 300);

    auto* stInvitar = new QLabel(kstInvitarUsuarios(), this);
    stInvitar->setObjectName(QStringLiteral("StaticText1"));
    stInvitar->setGeometry(20, 14, 439, 20);
    efLineas_ = new QPlainTextEdit(this);
    efLineas_->setObjectName(QStringLiteral("efLineas"));
    efLineas_->setGeometry(20, 46, 439, 202);
    efLineas_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    efLineas_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    efLineas_->setTabChangesFocus(true);
    auto* stCampos = new QLabel(kstCamposPasar(), this);
    stCampos->setObjectName(QStringLiteral("StaticText2"));
    stCampos->setGeometry(20, 260, 215, 20);
    QFont small = stCampos->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    stCampos->setFont(small);

    pbInvitar_ = new QPushButton(kpbInvitar(), this);
    pbInvitar_->setObjectName(QStringLiteral("pbInvitar"));
    pbInvitar_->setGeometry(267, 259, 90, 22);
    pbInvitar_->setEnabled(false);
    pbInvitar_->setAutoDefault(false);
    pbCancelar_ = new QPushButton(LocalText("App.kpbCancelar", "Cancel"), this);
    pbCancelar_->setObjectName(QStringLiteral("pbCancelar"));
    pbCancelar_->setGeometry(369, 259, 90, 22);
    pbCancelar_->setAutoDefault(false);
    setTabOrder(efLineas_, pbInvitar_);
    setTabOrder(pbInvitar_, pbCancelar_);
    // Cancel where Invite was laid out, Invite 12 pixels to its right.
    ModFuncionesGenerales::SimpleSwapButtons({1, 0}, QList<QPushButton*>{pbInvitar_, pbCancelar_});

    connect(efLineas_, &QPlainTextEdit::textChanged, this,
            [this] { pbInvitar_->setEnabled(!efLineas_->toPlainText().trimmed().isEmpty()); });
    // The lines typed before come back until a run has taken the people they name; whatever ends
    // the window leaves them with the section.
    efLineas_->setPlainText(section_.LineasManuales());
    connect(this, &QDialog::finished, this,
            [this] { section_.GuardarLineasManuales(efLineas_->toPlainText()); });
    connect(pbInvitar_, &QPushButton::clicked, this, [this] { pbInvitar_Action(); });
    connect(pbCancelar_, &QPushButton::clicked, this, &QDialog::reject);
}

WinInvitaManual* WinInvitaManual::Mostrar(SectionHost& target, InvitationsHost& section) {
    auto* window = new WinInvitaManual(target, section);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    return window;
}

void WinInvitaManual::pbInvitar_Action() {
    const QString title = target_.NombreEncuesta();
    if (!target_.MensajeGuardarPorObligacion(
            ModuloFuncionesInvitacion::PreguntaGuardarAntesDeInvitacion(title))) {
        return;
    }
    QList<Invitee> invitees;
    QString failure;
    if (!InviteeLines::Parse(efLineas_->toPlainText(), &invitees, &failure)) {
        ModMensajes::MsgBox2(failure, ModMensajes::kStopIcon, title, this);
        return;
    }
    // The section tells its own refusals; a start it refused (a question about the e-mail that the
    // author cancelled among them) leaves the lines here to come back to.
    const QPointer<WinInvitaManual> self(this);
    if (section_.IniciarInvitacion(invitees) && self != nullptr) {
        accept();
    }
}

QString WinInvitaManual::kInvitarUsuariosManual() {
    return LocalText("WinInvitaManual.kInvitarUsuariosManual", "Invite Users - Manually");
}

QString WinInvitaManual::kstInvitarUsuarios() {
    return LocalText("WinInvitaManual.kstInvitarUsuarios", "Users invited:");
}

QString WinInvitaManual::kstCamposPasar() {
    return LocalText("WinInvitaManual.kstCamposPasar", "E-mail, [Name], [Extra Data]");
}

QString WinInvitaManual::kpbInvitar() {
    return LocalText("WinInvitaManual.kpbInvitar", "Invite");
}
