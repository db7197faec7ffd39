// winImprimir: the small modal window that File > Print opens in the Analysis section's details
// view. It asks for the selected respondent's details or those of every respondent listed, runs
// the print dialog on the program's printer setup at 72 dots per inch, and prints each chosen
// respondent's details picture through clsImpresion, every respondent starting on a sheet of
// their own, in the list's order. Cancelling the print dialog keeps the window open.
#pragma once

#include <QDialog>

#include "analysis/OrigenAnalisis.h"

class QPrinter;
class QPushButton;
class QRadioButton;
class SectionHost;

class winImprimir final : public QDialog {
    Q_OBJECT

  public:
    // The respondents of origen: the section's navigator's, and the one chosen there.
    winImprimir(SectionHost& target, QPrinter& printer, const OrigenAnalisis& origen);

    QRadioButton& rbSeleccionado() const { return *rbSeleccionado_; }
    QRadioButton& rbTodos() const { return *rbTodos_; }
    QPushButton& pbImprimir() const { return *pbImprimir_; }
    QPushButton& pbCancelar() const { return *pbCancelar_; }

    // The window for the section's details list, modal: "Selected detail" disabled and "All
    // details" chosen when no respondent is selected.
    static void Abrir(SectionHost& target, QPrinter& printer, const OrigenAnalisis& origen);

    void pbImprimir_Action();

    static QString kSeleccionado();
    static QString kTodos();
    static QString kImprimir();

  private:
    SectionHost& target_;
    QPrinter& printer_;
    OrigenAnalisis origen_;
    QRadioButton* rbSeleccionado_;
    QRadioButton* rbTodos_;
    QPushButton* pbImprimir_;
    QPushButton* pbCancelar_;
};
