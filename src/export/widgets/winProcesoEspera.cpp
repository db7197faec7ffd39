#include "export/widgets/winProcesoEspera.h"

#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <utility>

#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/widgets/Dialogs.h"
#include "export/clsExportar.h"
#include "section/widgets/VentanaPadre.h"

winProcesoEspera::winProcesoEspera(QWidget* parent) : winEspera(parent) {}

winProcesoEspera::winProcesoEspera(SectionHost& target, int filtroActual)
    : winProcesoEspera(VentanaPadre(target)) {
    target_ = &target;
    filtroActual_ = filtroActual;
    setAttribute(Qt::WA_DeleteOnClose);
    porcentaje_->clear();
    barra_->setRange(0, 0);
    // Modal for the whole program, yet showing it does not wait for it to close.
    setWindowModality(Qt::ApplicationModal);
    show();
}

void winProcesoEspera::Cancelado() {
    if (job_) {
        job_->Cancel();
    }
}

void winProcesoEspera::reject() {
    // Escape does not end an export; Cancel does.
    if (target_ == nullptr) {
        QDialog::reject();
    }
}

void winProcesoEspera::Iniciar(ExportKinds::Tipo tipo, OpcionesExportar opciones) {
    opciones.filtroActual = filtroActual_;
    auto* job = new clsExportar(target_->DBLite(), tipo, std::move(opciones), &target_->Ventana());
    job_ = job;
    QPointer<winProcesoEspera> self(this);
    connect(job, &Job::Progress, this, [this](qint64 done, qint64 total, const QString& text) {
        if (!empezado_) {
            empezado_ = true;
            cancelar_->show();
            ParametrosProceso(text);
        }
        if (total > 0) {
            ValorProgreso(done, total);
        }
    });
    connect(job, &Job::Finished, job, [self, job](const Outcome& result) {
        // Told once the job's slice has returned: a box is never opened inside it.
        QPointer<clsExportar> ended(job);
        QTimer::singleShot(0, [self, ended, result] {
            if (self) {
                self->Terminar(result, ended);
            }
            if (ended) {
                ended->deleteLater();
            }
        });
    });
    job->Start();
}

void winProcesoEspera::ExportarTextoCSV() {
    Iniciar(ExportKinds::Tipo::Texto, Opciones);
}

void winProcesoEspera::ExportarPDF() {
    Iniciar(ExportKinds::Tipo::Pdf, Opciones);
}

void winProcesoEspera::ExportarHTML(const QString&, bool unaPagina) {
    Iniciar(unaPagina ? ExportKinds::Tipo::HtmlResultados : ExportKinds::Tipo::HtmlResultadosVarios,
            Opciones);
}

void winProcesoEspera::ExportarDetalle(const QList<int>& susids, bool unaPagina, bool pdf) {
    using ExportKinds::Tipo;
    const Tipo tipo = pdf ? (unaPagina ? Tipo::PdfDetalle : Tipo::PdfDetalleVarios)
                          : (unaPagina ? Tipo::HtmlDetalle : Tipo::HtmlDetalleVarios);
    OpcionesExportar opciones = Opciones;
    opciones.arregloSusID = susids;
    Iniciar(tipo, std::move(opciones));
}

void winProcesoEspera::CleanUp() {
    if (TargetwinExportar) {
        TargetwinExportar->close();
        TargetwinExportar = nullptr;
    } else if (TargetwinExportarDetalle) {
        ModMensajes::ShowOutcome(WithMessage(Outcome::State::Done, kProcesoExitoso(), ModMensajes::kNoteIcon),
                                 &target_->Ventana(), QFileInfo(target_->ArchivoSurvey()).fileName());
        // Its work is done, as the Export window's is: it no longer stands modal over the survey.
        if (TargetwinExportarDetalle) {
            TargetwinExportarDetalle->close();
            TargetwinExportarDetalle = nullptr;
        }
    }
}

void winProcesoEspera::Cerrar() {
    target_ = nullptr;  // lets reject() through
    hide();
    deleteLater();
}

void winProcesoEspera::Terminar(const Outcome& result, clsExportar* job) {
    const QString titulo = QFileInfo(target_->ArchivoSurvey()).fileName();
    SectionHost* target = target_;
    job_ = nullptr;
    if (result.Cancelled()) {
        // The export window stays open with its choices; nothing was written.
        emit Terminado(result);
        Cerrar();
        return;
    }
    // The window is gone before the user hears anything.
    hide();
    Outcome final = result;
    if (result.code == clsExportar::kPierdeCaracteres && job != nullptr) {
        // Yes: UTF-8, which holds everything; No: the chosen encoding with its substitutes;
        // Cancel: nothing is written and the export window stays open.
        const int answer =
            ModMensajes::ShowOutcome(result, &target->Ventana(), titulo, 3 + ModMensajes::kCautionIcon);
        if (answer != ModMensajes::kYes && answer != 7) {
            final.state = Outcome::State::Cancelled;
            emit Terminado(final);
            Cerrar();
            return;
        }
        final =
            job->EscribirCon(answer == ModMensajes::kYes ? TextEncoding::Utf8() : job->Eleccion().myEncoding);
    }
    switch (final.code) {
        case clsExportar::kTerminado:
            CleanUp();
            break;
        case clsExportar::kErrorArchivo:
            ModMensajes::ShowOutcome(final, &target->Ventana(), titulo, ModMensajes::kStopIcon);
            // The Export window ends with its export either way; the Details window would say it
            // succeeded and close, so it stays with the author's choices for another try.
            if (TargetwinExportar) {
                CleanUp();
            }
            break;
        default:
            ModMensajes::ShowOutcome(result, &target->Ventana(), titulo, ModMensajes::kStopIcon);
            break;
    }
    emit Terminado(final);
    Cerrar();
}

QString winProcesoEspera::kProcesoExitoso() {
    return LocalText("winProcesoEspera.kProcesoExitoso", "Process completed successfully");
}
