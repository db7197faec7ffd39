// winExportarDetalle: the modal "Export Details" window for respondents' complete answers as PDF
// or HTML: the respondent selected in the Analysis section's navigator, or every respondent it
// lists, in one file or one file per respondent, under the window's current filter. It stays open
// after an export, for another one.
#pragma once

#include <QDialog>

#include "analysis/OrigenAnalisis.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SectionHost;
class winProcesoEspera;

class winExportarDetalle final : public QDialog {
    Q_OBJECT

  public:
    // The respondents and the filter of origen, the section's navigator's and its own.
    explicit winExportarDetalle(SectionHost& target, const OrigenAnalisis& origen);

    QString MyFile;
    QString ExtencionImagen = QStringLiteral("png");
    QString Encabezado;

    winProcesoEspera* UltimoProceso() const { return proceso_; }
    QComboBox* pmTipoArchivo() const { return pmTipoArchivo_; }
    QComboBox* pmPaginas() const { return pmPaginas_; }
    QComboBox* pmExtencionImagen() const { return pmExtencionImagen_; }
    QRadioButton* rbActual() const { return rbActual_; }
    QRadioButton* rbTodos() const { return rbTodos_; }
    QLabel* stFiltro() const { return stFiltro_; }
    QLineEdit* efEncabezado() const { return efEncabezado_; }
    QPushButton* pbExportar() const { return pbExportar_; }

    static QString kExportar();
    static QString kErrorNoSePuedeExportarDetalle();

  private:
    void pmTipoArchivo_Change();
    void Paginas(bool enabled);
    void pbExportar_Action();
    QString ElegirCarpeta();

    SectionHost& target_;
    OrigenAnalisis origen_;
    QComboBox* pmTipoArchivo_;
    QRadioButton* rbActual_;
    QRadioButton* rbTodos_;
    QLabel* stFiltro_;
    QLabel* stPaginas_;
    QComboBox* pmPaginas_;
    QLabel* stExtencionImagen_;
    QComboBox* pmExtencionImagen_;
    QLabel* stEncabezado_;
    QLineEdit* efEncabezado_;
    QPushButton* pbExportar_;
    QPushButton* pbCancelar_;
    winProcesoEspera* proceso_ = nullptr;
};
