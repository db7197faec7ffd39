// winExportar: the modal "Export Survey" window for the survey's results as delimited text, PDF
// or HTML, for every respondent or those of one saved filter. It only collects the choices and
// the target file; the export runs behind the progress window, which closes this window when the
// export has ended (a cancelled export leaves it open with its choices).
#pragma once

#include <QDialog>

#include "analysis/OrigenAnalisis.h"
#include "common/text/TextEncoding.h"
#include "export/ExportKinds.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class SectionHost;
class winProcesoEspera;

class winExportar final : public QDialog {
    Q_OBJECT

  public:
    // kind: delimited text, PDF or HTML results (one file or several, as the Pages popup says);
    // the Filter popup offers the filters of origen.
    winExportar(SectionHost& target, ExportKinds::Tipo tipo, const OrigenAnalisis& origen);

    QString MyFile;
    TextEncoding MyEncoding;
    QString ExtencionImagen = QStringLiteral("png");
    QString Encabezado;

    ExportKinds::Tipo Tipo() const { return tipo_; }
    // The progress window of the last export started, for tests.
    winProcesoEspera* UltimoProceso() const { return proceso_; }

    QComboBox* pmFiltro() const { return pmFiltro_; }
    QComboBox* pmDelimitador() const { return pmDelimitador_; }
    QComboBox* pmEncabezado() const { return pmEncabezado_; }
    QComboBox* pmTipoEncoding() const { return pmTipoEncoding_; }
    QComboBox* pmPaginas() const { return pmPaginas_; }
    QComboBox* pmExtencionImagen() const { return pmExtencionImagen_; }
    QLineEdit* efEncabezado() const { return efEncabezado_; }
    QPushButton* pbExportar() const { return pbExportar_; }
    QPushButton* pbCancelar() const { return pbCancelar_; }

    static QString kExportar();

  private:
    void CargarFiltros();
    void CargarTipoEncoding();
    void pmTipoEncoding_Change();
    void pbExportar_Action();

    SectionHost& target_;
    ExportKinds::Tipo tipo_;
    OrigenAnalisis origen_;
    QComboBox* pmFiltro_;
    QStackedWidget* ppExportar_;
    QComboBox* pmDelimitador_;
    QComboBox* pmEncabezado_;
    QComboBox* pmTipoEncoding_;
    QComboBox* pmPaginas_;
    QComboBox* pmExtencionImagen_;
    QLineEdit* efEncabezado_;
    QPushButton* pbExportar_;
    QPushButton* pbCancelar_;
    winProcesoEspera* proceso_ = nullptr;
};
