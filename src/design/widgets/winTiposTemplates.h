// winTiposTemplates: the "HTML Template Settings" window of one survey window: every valid template
// package installed here, one row each with its name, description and thumbnail, the survey's
// package selected. A click or an Up/Down arrow chooses a row's package (TemplateChooser);
// Customize... opens the options editor on it, a double click on a thumbnail its preview. OK stores
// the chosen package with all its values in the document's open transaction and marks the document
// modified; a failed write is told and the window stays open. Cancel writes nothing more.
#pragma once

#include <QDialog>

#include "design/TemplateChooser.h"

class QPushButton;
class QTableWidget;
class SectionHost;

class winTiposTemplates final : public QDialog {
    Q_OBJECT

  public:
    explicit winTiposTemplates(SectionHost& target, const QStringList& folders = {});

    // Design > HTML Template: the window for the survey window, shown modally; what the opening has
    // to tell (no templates folder, the survey's package not installed here) is told first.
    static void Abrir(SectionHost& target);

    // Stores the chosen package and its values (the options editor calls it too); true when the
    // calling window may close. A failure has been told.
    bool GuardarDatos();
    // The row's package chosen, as a click on its cell does.
    void Elegir(int row, int column);
    // The preview of the row's package.
    void MostrarPreview(int row);
    void pbPersonalizar_Action();
    void pbAceptar_Action();

    const QString& Aviso() const { return aviso_; }
    TemplateChooser& Chooser() { return chooser_; }
    SectionHost& Target() const { return target_; }
    QTableWidget* lbTiposTemplates() const { return lbTiposTemplates_; }
    QPushButton* pbPersonalizar() const { return pbPersonalizar_; }
    QPushButton* pbAceptar() const { return pbAceptar_; }
    QPushButton* pbCancelar() const { return pbCancelar_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void CreateControls();
    void LlenarLista();
    void lbTiposTemplates_DoubleClick();

    SectionHost& target_;
    TemplateChooser chooser_;
    QString aviso_;
    int fila_ = 0;
    int columna_ = 0;
    QTableWidget* lbTiposTemplates_ = nullptr;
    QPushButton* pbPersonalizar_ = nullptr;
    QPushButton* pbAceptar_ = nullptr;
    QPushButton* pbCancelar_ = nullptr;
};
