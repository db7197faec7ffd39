// winProcesoEspera: the small progress window shown while the program builds something the user
// waits for on the spot: a process text, a percentage, a bar and, for an export, a Cancel button.
// The filter editor only shows it; an export window hands it an export job (clsExportar), whose
// progress it shows and which Cancel stops. When the job ends the window closes itself first and
// then tells the user what there is to tell; after a finished results export it closes the export
// window too (CleanUp), after a details export it reports success and leaves that window open.
#pragma once

#include <QDialog>
#include <QPointer>

#include "common/platform/Job.h"
#include "common/text/TextEncoding.h"
#include "export/clsExportar.h"

class QLabel;
class QProgressBar;
class QPushButton;
class SectionHost;

class winProcesoEspera final : public QDialog {
    Q_OBJECT

  public:
    // The filter build's window: no Cancel, no export.
    explicit winProcesoEspera(QWidget* parent);
    // An export's window for the document window and the filter it exports under (0 for none):
    // modal, shown at once without waiting, deleted when it closes.
    winProcesoEspera(SectionHost& target, int filtroActual);

    // The process text ("Please Wait..." for the empty text); no percentage; an empty bar.
    void ParametrosProceso(const QString& text);
    // step of steps: the percentage as a whole number and " %", and the bar.
    void ValorProgreso(qint64 step, qint64 steps);
    // True once Cancel was pressed.
    bool BotonCancelar(int mode = 0) const;

    // What the export window chose, handed to the job by value.
    struct Eleccion {
        QString MyFile;
        TextEncoding MyEncoding;
        QString NombreEncoding;
        QString ExtencionImagen = QStringLiteral("png");
        QString Encabezado;
    };
    Eleccion Opciones;
    // The export window that started the export (exactly one is set).
    QPointer<QDialog> TargetwinExportar;
    QPointer<QDialog> TargetwinExportarDetalle;

    // Start the export job of the kind (returns at once).
    void ExportarTextoCSV(const QString& separadorTexto, const QString& separadorCampo,
                          const QString& campoPregunta);
    void ExportarPDF();
    void ExportarHTML(const QString& folder, bool unaPagina);
    void ExportarDetalle(const QList<int>& susids, bool unaPagina, bool pdf);

    // The end of an export that was not cancelled: closes the results window, or reports a
    // details export's success.
    void CleanUp();

    QString Proceso() const;
    QString Porcentaje() const;
    QPushButton* pbCancelar() const { return cancelar_; }
    // The running export's job, for tests.
    clsExportar* Trabajo() const { return job_; }

    static QString kEspera();
    static QString kProcesoExitoso();

  signals:
    // The export has ended and the window has told the user what there was to tell.
    void Terminado(const Outcome& result);

  protected:
    void reject() override;

  private:
    void Construir();
    void Iniciar(ExportKinds::Tipo tipo, clsExportar::Opciones opciones);
    void Terminar(const Outcome& result, clsExportar* job);
    void pbCancelar_Action();
    void Cerrar();

    QLabel* proceso_;
    QLabel* porcentaje_;
    QProgressBar* barra_;
    QPushButton* cancelar_;
    SectionHost* target_ = nullptr;
    int filtroActual_ = 0;
    bool cancelar = false;
    bool empezado_ = false;
    QPointer<clsExportar> job_;
};
