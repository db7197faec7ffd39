// winOpcionesTemplate: the "Options" window of the template chooser: one row per parameter of the
// chosen package that is not private. Text values are edited in place; a file is chosen with the
// row's button (referred to by its path, never copied); a colour with the colour picker on a click
// on its swatch. OK copies the rows into the chooser's values (TemplateOptions) and has the chooser
// store them at once; Cancel discards the changes.
#pragma once

#include <QDialog>

#include "design/TemplateOptions.h"

class QLabel;
class QPushButton;
class QTableWidget;
class winTiposTemplates;

class winOpcionesTemplate final : public QDialog {
    Q_OBJECT

  public:
    explicit winOpcionesTemplate(winTiposTemplates& target);

    // The file row's file chosen in the open-file dialog; the colour row's colour in the picker.
    void ElegirArchivo(int row);
    void ElegirColor(int row);
    void pbAceptar_Action();

    const QList<TemplateOptions::Row>& Filas() const { return rows_; }
    QTableWidget* lbOpcionesTemplate() const { return lbOpcionesTemplate_; }
    QLabel* stNombreTemplate() const { return stNombreTemplate_; }
    QPushButton* pbAceptar() const { return pbAceptar_; }
    QPushButton* pbCancelar() const { return pbCancelar_; }

  private:
    void CreateControls();
    void LlenarDatosLista();
    void MostrarFila(int row);

    winTiposTemplates& target_;
    QList<TemplateOptions::Row> rows_;
    QLabel* stNombreTemplate_ = nullptr;
    QTableWidget* lbOpcionesTemplate_ = nullptr;
    QPushButton* pbAceptar_ = nullptr;
    QPushButton* pbCancelar_ = nullptr;
};
