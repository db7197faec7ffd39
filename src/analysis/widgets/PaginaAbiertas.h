// PaginaAbiertas: page 1 of the Analysis section's result page panel, the open answers of an
// open-text or date question: the question above the list lbRespuestasAbiertas (record, user id,
// answer; striped rows), 35 answers at a time, with "<<" (pbAnterior) and ">>" (pbSiguiente) on
// either side of the summary stResumen below it. A double click or Return shows the selected
// answer whole in the long-text viewer. Showing writes nothing.
#pragma once

#include <QWidget>

#include "analysis/VistaAnalisis.h"

class AnalysisViewHost;
class QLabel;
class QPushButton;
class QTreeWidget;

class PaginaAbiertas final : public QWidget {
    Q_OBJECT

  public:
    explicit PaginaAbiertas(AnalysisViewHost& section, QWidget* parent = nullptr);

    QLabel& stPregunta() const { return *stPregunta_; }
    QTreeWidget& lbRespuestasAbiertas() const { return *lbRespuestasAbiertas_; }
    QPushButton& pbAnterior() const { return *pbAnterior_; }
    QPushButton& pbSiguiente() const { return *pbSiguiente_; }
    QLabel& stResumen() const { return *stResumen_; }

    // The first page of the question's open answers under the section's current filter.
    void Mostrar(const clsDatosPregunta& pregunta);
    // What the page shows: the question, the filter its answers were read under and the page of
    // them listed.
    const VistaAnalisis::Abiertas& Vista() const { return vista_; }
    void pbAnterior_Action();
    void pbSiguiente_Action();
    // The selected answer whole in the long-text viewer; nothing without a selected row.
    void ShowWholeValue();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Cargar(int inicio);

    AnalysisViewHost& section_;
    QLabel* stPregunta_;
    QTreeWidget* lbRespuestasAbiertas_;
    QPushButton* pbAnterior_;
    QLabel* stResumen_;
    QPushButton* pbSiguiente_;
    VistaAnalisis::Abiertas vista_;
};
