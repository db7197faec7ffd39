#include "window/widgets/winOpcionesGuardarComo.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/platform/PlatformServices.h"
#include "document/clsEstructura.h"
#include "window/DocumentWindowRules.h"
#include "window/widgets/winPrincipal.h"

bool winOpcionesGuardarComo::Ejecutar(winPrincipal& target) {
    const DocumentWindowRules::SaveAsQuestion question =
        DocumentWindowRules::PreguntaGuardarComo(target.DBLite());
    bool withoutResults = false;
    bool withoutInvitees = false;
    if (question.ask) {
        winOpcionesGuardarComo dialog(&target, question.inviteesChoice);
        if (dialog.exec() != QDialog::Accepted) {
            return false;
        }
        withoutResults = dialog.chkNoResultados()->isChecked();
        withoutInvitees = dialog.chkNoInvitados()->isEnabled() && dialog.chkNoInvitados()->isChecked();
    }
    clsEstructura structure(target.DBLite());
    structure.SetMessageParent(&target);
    return structure.CopiarArchivo(target.ArchivoSurvey(), &target, withoutResults, withoutInvitees);
}

winOpcionesGuardarComo::winOpcionesGuardarComo(QWidget* parent, bool inviteesChoice)
    : QDialog(parent),
      noResults_(new QCheckBox(kckNoResultados(), this)),
      noInvitees_(new QCheckBox(kckNoInvitados(), this)) {
    setWindowTitle(kGuardarComo());
    setObjectName(QStringLiteral("winOpcionesGuardarComo"));
    noResults_->setObjectName(QStringLiteral("chkNoResultados"));
    noInvitees_->setObjectName(QStringLiteral("chkNoInvitados"));
    noInvitees_->setEnabled(inviteesChoice);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(LocalText("App.kpbAceptar", "OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(LocalText("App.kpbCancelar", "Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(noResults_);
    layout->addWidget(noInvitees_);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString winOpcionesGuardarComo::kGuardarComo() {
    return LocalText("winOpcionesGuardarComo.kGuardarComo", "Save As");
}
QString winOpcionesGuardarComo::kckNoResultados() {
    return LocalText("winOpcionesGuardarComo.kckNoResultados", "Do not save results");
}
QString winOpcionesGuardarComo::kckNoInvitados() {
    return LocalText("winOpcionesGuardarComo.kckNoInvitados", "Do not save invited users");
}
