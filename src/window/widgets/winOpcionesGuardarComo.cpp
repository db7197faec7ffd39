/*
 * Carries a Save As through in one pass: rules applied to the open database decide whether the
 * options dialog appears, a file dialog picks the target, and clsEstructura writes the copy from
 * the same database. A cancel in either dialog returns before CopiarArchivo is reached. The dialog
 * object only holds the two choices; Ejecutar reads them after exec() and hands them on as plain
 * flags. The returned outcome tells winPrincipal::GuardarComo whether to move the window over to
 * the copy.
 */
#include "window/widgets/winOpcionesGuardarComo.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/platform/FileTypes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/widgets/Dialogs.h"
#include "document/clsEstructura.h"
#include "section/SectionHost.h"
#include "window/DocumentWindowRules.h"

OutcomeWith<QString> winOpcionesGuardarComo::Ejecutar(SectionHost& target) {
    const DocumentWindowRules::SaveAsQuestion question =
        DocumentWindowRules::PreguntaGuardarComo(target.DBLite());
    // Both stay false when no question is asked, so the copy then leaves nothing out.
    bool withoutResults = false;
    bool withoutInvitees = false;
    if (question.ask) {
        winOpcionesGuardarComo dialog(target.Window(), question.inviteesChoice);
        if (dialog.exec() != QDialog::Accepted) {
            return {};
        }
        withoutResults = dialog.chkNoResultados()->isChecked();
        // Counts only when the choice was offered: a disabled box yields false whatever its check
        // mark.
        withoutInvitees = dialog.chkNoInvitados()->isEnabled() && dialog.chkNoInvitados()->isChecked();
    }
    const QString source = target.ArchivoSurvey();
    const QString chosen = Platform::FileDialogs().SaveFileName(
        QString(), clsEstructura::ProposedSaveAsPath(source), FileTypes::Ovs().Filter());
    if (chosen.isEmpty()) {
        return {};
    }
    clsEstructura structure(target.DBLite());
    const clsEstructura::SaveAsResult result =
        structure.CopiarArchivo(source, chosen, withoutResults, withoutInvitees);
    OutcomeWith<QString> copy;
    switch (result) {
        case clsEstructura::SaveAsResult::Copied:
            copy = DoneWith(chosen);
            break;
        // State and value stay at their defaults, so the caller does not switch to the file it
        // already has open; the plain save follows below.
        case clsEstructura::SaveAsResult::OntoSource:
            break;
        case clsEstructura::SaveAsResult::Refused:
            copy.state = Outcome::State::Refused;
            break;
    }
    copy.messages = structure.Messages();
    // The copy has ended, committed or rolled back, before any box opens.
    ModMensajes::ShowOutcome(copy, target.Window());
    if (result == clsEstructura::SaveAsResult::OntoSource) {
        target.Guardar();
    }
    return copy;
}

// Both boxes and the button row are children of the dialog, which deletes them when it leaves
// Ejecutar's block, before the file dialog opens.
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
    // Only the caption changes; the button keeps its role, so accepted and rejected still fire.
    buttons->button(QDialogButtonBox::Ok)->setText(LocalText("App.kpbAceptar", "OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(LocalText("App.kpbCancelar", "Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(noResults_);
    layout->addWidget(noInvitees_);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    // Holds the dialog at its layout's size hint: it grows with longer captions, and the user
    // cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The captions are functions, so each call looks the text up anew.
QString winOpcionesGuardarComo::kGuardarComo() {
    return LocalText("winOpcionesGuardarComo.kGuardarComo", "Save As");
}
QString winOpcionesGuardarComo::kckNoResultados() {
    return LocalText("winOpcionesGuardarComo.kckNoResultados", "Do not save results");
}
QString winOpcionesGuardarComo::kckNoInvitados() {
    return LocalText("winOpcionesGuardarComo.kckNoInvitados", "Do not save invited users");
}
