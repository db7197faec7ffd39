// winProcesoEspera: the progress window of an export (winEspera with the export it runs). An
// export window hands it an export job (clsExportar), whose progress it shows and which Cancel
// stops. When the job ends the window closes itself first and then tells the user what there is
// to tell; after a finished results export it closes the export window too (CleanUp), after a
// details export it reports success and leaves that window open.
#pragma once

#include <QPointer>

#include "common/platform/Job.h"
#include "controls/widgets/winEspera.h"
#include "export/clsExportar.h"

class SectionHost;

class winProcesoEspera final : public winEspera {
    Q_OBJECT

  public:
    // A window that only shows progress: no Cancel, no export.
    explicit winProcesoEspera(QWidget* parent);
    // An export's window for the document window and the filter it exports under (0 for none):
    // modal, shown at once without waiting, deleted when it closes.
    winProcesoEspera(SectionHost& target, int filtroActual);

    // What the export window chose, handed to the job by value when the export starts (the filter
    // is the window's own, given above).
    OpcionesExportar Opciones;
    // The export window that started the export (exactly one is set).
    QPointer<QDialog> TargetwinExportar;
    QPointer<QDialog> TargetwinExportarDetalle;

    // Start the export job of the kind (returns at once).
    void ExportarTextoCSV();
    void ExportarPDF();
    void ExportarHTML(const QString& folder, bool unaPagina);
    void ExportarDetalle(const QList<int>& susids, bool unaPagina, bool pdf);

    // The end of an export that was not cancelled: closes the results window, or reports a
    // details export's success.
    void CleanUp();

    // The running export's job, for tests.
    clsExportar* Trabajo() const { return job_; }

    static QString kProcesoExitoso();

  signals:
    // The export has ended and the window has told the user what there was to tell.
    void Terminado(const Outcome& result);

  protected:
    void reject() override;
    void Cancelado() override;

  private:
    void Iniciar(ExportKinds::Tipo tipo, OpcionesExportar opciones);
    void Terminar(const Outcome& result, clsExportar* job);
    void Cerrar();

    SectionHost* target_ = nullptr;
    int filtroActual_ = 0;
    bool empezado_ = false;
    QPointer<clsExportar> job_;
};
