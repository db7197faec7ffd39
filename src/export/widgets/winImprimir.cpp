/*
 * Asks whether to print the selected respondent or all of them, then draws each one's details as a
 * picture and prints the pictures in a single job on the caller's printer. The painter starts with
 * the first picture that exists, and the printed file is placed only after the painter has ended.
 * A cancelled dialog, a file that is not ready or a job that cannot start leaves the window open;
 * otherwise it closes itself.
 */
#include "export/widgets/winImprimir.h"

#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>

#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/widgets/Dialogs.h"
#include "common/widgets/WidgetHelpers.h"
#include "design/widgets/clsImpresion.h"
#include "section/ModFuncionesOVVistas.h"
#include "section/SectionTexts.h"
#include "section/widgets/PrintedFile.h"
#include "section/widgets/SurveyWindowServices.h"
#include "section/widgets/VentanaPadre.h"

namespace {

constexpr int kPuntosPorPulgada = 72;

}  // namespace

// printer is held by reference and receives the settings of the print dialog; like target, it has
// to outlive the window.
winImprimir::winImprimir(SectionHost& target, QPrinter& printer, const OrigenAnalisis& origen)
    : QDialog(VentanaPadre(target)), target_(target), printer_(printer), origen_(origen) {
    setObjectName(QStringLiteral("winImprimir"));
    setWindowTitle(kImprimir());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(252, 133);

    rbSeleccionado_ = new QRadioButton(kSeleccionado(), this);
    rbSeleccionado_->setObjectName(QStringLiteral("rbSeleccionado"));
    rbSeleccionado_->setGeometry(20, 14, 212, 20);
    rbSeleccionado_->setChecked(true);
    rbTodos_ = new QRadioButton(kTodos(), this);
    rbTodos_->setObjectName(QStringLiteral("rbTodos"));
    rbTodos_->setGeometry(20, 46, 212, 20);
    pbImprimir_ = new QPushButton(kImprimir(), this);
    pbImprimir_->setObjectName(QStringLiteral("pbImprimir"));
    pbImprimir_->setGeometry(40, 91, 90, 22);
    pbImprimir_->setDefault(true);
    pbCancelar_ = new QPushButton(LocalText("App.kpbCancelar", "Cancel"), this);
    pbCancelar_->setObjectName(QStringLiteral("pbCancelar"));
    pbCancelar_->setGeometry(142, 91, 90, 22);
    pbCancelar_->setAutoDefault(false);
    setTabOrder(rbSeleccionado_, rbTodos_);
    setTabOrder(rbTodos_, pbImprimir_);
    setTabOrder(pbImprimir_, pbCancelar_);

    connect(pbImprimir_, &QPushButton::clicked, this, &winImprimir::pbImprimir_Action);
    connect(pbCancelar_, &QPushButton::clicked, this, &QDialog::reject);

    // Cancel on the left, Print 12 pixels to its right.
    ModFuncionesGenerales::SimpleSwapButtons({1, 0}, QList<QPushButton*>{pbImprimir_, pbCancelar_});
}

// Runs the window modally on the stack and returns when it has closed. A negative seleccionado
// means there is no single detail to print, so that choice is disabled and All details is checked
// instead.
void winImprimir::Abrir(SectionHost& target, QPrinter& printer, const OrigenAnalisis& origen) {
    winImprimir window(target, printer, origen);
    if (origen.seleccionado < 0) {
        window.rbSeleccionado().setEnabled(false);
        window.rbTodos().setChecked(true);
    }
    window.exec();
}

void winImprimir::pbImprimir_Action() {
    // Set before the dialog and the painter, as Qt wants the resolution fixed before painting
    // begins.
    printer_.setResolution(kPuntosPorPulgada);
    if (!SurveyWindowServices::Current().PrintDialog(printer_, nullptr)) {
        return;
    }
    PrintedFile file(printer_);
    if (!file.Ready(this)) {
        return;
    }
    QList<int> susids;
    if (rbSeleccionado_->isChecked()) {
        // A row outside ids leaves the list empty: no sheet is printed and the window still
        // closes.
        if (const int row = origen_.seleccionado; row >= 0 && row < origen_.ids.size()) {
            susids << origen_.ids.at(row);
        }
    } else {
        susids = origen_.ids;
    }
    // The job opens with the first sheet to print, so that nothing to print makes no empty sheet.
    QPainter sheet;
    bool memoria = true;
    for (qsizetype i = 0; i < susids.size(); ++i) {
        const QImage picture = ModFuncionesOV::DibujarDetalleUsuario(susids.at(i), target_.Detalles());
        // A respondent without a picture is passed over and the rest still print.
        if (picture.isNull()) {
            continue;
        }
        if (!sheet.isActive() && !sheet.begin(&printer_)) {
            ModMensajes::MsgBox2(Secciones::kErrorImpresion(), ModMensajes::kStopIcon,
                                 target_.NombreEncuesta(), this);
            return;
        }
        // The call stands left of && so that it runs even when memoria is already false: one
        // negative result is remembered and the remaining pictures are still sent.
        memoria = clsImpresion::Imprimir(picture, sheet, printer_, 1, i == susids.size() - 1) >= 0 && memoria;
    }
    // Without a picture the painter never started, and there is no file to place.
    if (sheet.isActive()) {
        sheet.end();
        file.Place(this);
    }
    if (!memoria) {
        ModMensajes::MsgBox2(Secciones::kErrorMemoria(), ModMensajes::kStopIcon, target_.NombreEncuesta(),
                             this);
    }
    accept();
}

QString winImprimir::kSeleccionado() {
    return LocalText("winImprimir.kSeleccionado", "Selected detail");
}

QString winImprimir::kTodos() {
    return LocalText("winImprimir.kTodos", "All details");
}

QString winImprimir::kImprimir() {
    return LocalText("winImprimir.kImprimir", "Print");
}
