// winProcesoEspera: the small progress window shown while the program builds something the user
// waits for on the spot (a filter's tables): a process text, a percentage and a bar. It only shows
// what it is told and is redrawn at once, without letting other events in.
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

class winProcesoEspera final : public QDialog {
    Q_OBJECT

  public:
    explicit winProcesoEspera(QWidget* parent);

    // The process text ("Please Wait..." for the empty text); no percentage; an empty bar.
    void ParametrosProceso(const QString& text);
    // step of steps: the percentage as a whole number and " %", and the bar.
    void ValorProgreso(int step, int steps);

    QString Proceso() const;
    QString Porcentaje() const;

    static QString kEspera();

  private:
    QLabel* proceso_;
    QLabel* porcentaje_;
    QProgressBar* barra_;
};
