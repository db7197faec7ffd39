/*
 * Builds a modal dialog around the report text and turns the user's choice into a yes or no for
 * the caller.
 */
#include "app/widgets/CrashReportPreview.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/CrashReport.h"
#include "common/platform/PlatformServices.h"

namespace CrashReportPreview {

bool Confirmar(const QString& text, const QString& receiver, QWidget* parent) {
    // Lives on the stack and owns the widgets below, so they go when the function returns.
    QDialog dialog(parent);
    dialog.setWindowTitle(CrashReport::kErrorInterno());
    dialog.resize(520, 360);
    auto* layout = new QVBoxLayout(&dialog);
    auto* heading = new QLabel(CrashReport::kTextoAEnviar().arg(receiver), &dialog);
    // Keeps any markup characters in the receiver from being rendered as formatting.
    heading->setTextFormat(Qt::PlainText);
    heading->setWordWrap(true);
    layout->addWidget(heading);
    auto* shown = new QPlainTextEdit(text, &dialog);
    shown->setObjectName(QStringLiteral("teReporte"));
    // The text can be scrolled and copied but not edited, since just a bool goes back.
    shown->setReadOnly(true);
    layout->addWidget(shown, 1);
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(CrashReport::kEnviar(), QDialogButtonBox::AcceptRole);
    buttons->addButton(LocalText("App.kpbCancelar", "Cancel"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    // Escape or closing the window also rejects, giving false.
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace CrashReportPreview
