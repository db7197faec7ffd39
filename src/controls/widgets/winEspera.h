// winEspera: the small progress window shown while the program builds something the user waits
// for on the spot: a process text, a percentage, a bar and a Cancel button that stays hidden
// unless the work can be stopped. The filter editor shows it as it is; the export's progress
// window (winProcesoEspera, in export/widgets/) is one with the export it runs.
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

class winEspera : public QDialog {
    Q_OBJECT

  public:
    explicit winEspera(QWidget* parent);

    // The process text ("Please Wait..." for the empty text); no percentage; an empty bar.
    void ParametrosProceso(const QString& text);
    // step of steps: the percentage as a whole number and " %", and the bar.
    void ValorProgreso(qint64 step, qint64 steps);
    // True once Cancel was pressed.
    bool BotonCancelar(int mode = 0) const;

    QString Proceso() const;
    QString Porcentaje() const;
    QPushButton* pbCancelar() const { return cancelar_; }

    static QString kEspera();

  protected:
    // Cancel was pressed: the window has noted it and disabled the button.
    virtual void Cancelado() {}

    QLabel* proceso_;
    QLabel* porcentaje_;
    QProgressBar* barra_;
    QPushButton* cancelar_;

  private:
    void pbCancelar_Action();

    bool cancelar = false;
};
