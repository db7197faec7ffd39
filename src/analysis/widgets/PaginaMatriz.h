// PaginaMatriz: page 3 of the Analysis section's result page panel, the results of a matrix
// group: its stacked chart (cvChartMatriz) above the whole-matrix table (lbDatosMatriz, one row per
// row question), and below them, side by side, the chart (cvChartPreguntaMatriz) and the answer
// table (lbDatosPreguntaMatriz) of the row question selected in the table; splitters between them.
// A group is shown with a row question selected: its first, or when the same group is shown again
// the one selected before.
// A click on a heading sorts the table by that column. It holds the group and the selected row
// question with their counts for the section's commands. Showing writes nothing.
#pragma once

#include <QWidget>

#include "analysis/MatrixResults.h"
#include "analysis/ResultadosPregunta.h"
#include "analysis/clsDatosMatriz.h"
#include "analysis/clsDatosRespuesta.h"
#include "document/clsDatosPregunta.h"

class AnalysisViewHost;
class ChartCanvas;
class QSplitter;
class QTreeWidget;

class PaginaMatriz final : public QWidget {
    Q_OBJECT

  public:
    explicit PaginaMatriz(AnalysisViewHost& section, QWidget* parent = nullptr);

    ChartCanvas& cvChartMatriz() const { return *cvChartMatriz_; }
    QTreeWidget& lbDatosMatriz() const { return *lbDatosMatriz_; }
    ChartCanvas& cvChartPreguntaMatriz() const { return *cvChartPreguntaMatriz_; }
    QTreeWidget& lbDatosPreguntaMatriz() const { return *lbDatosPreguntaMatriz_; }

    // Loads the group with its counts under the current filter and shows it.
    void Mostrar(int matid);
    // The group shown, and its row question selected in the table (none: id 0) with its answers.
    const clsDatosMatriz& Matriz() const { return matriz_; }
    const clsDatosPregunta& Pregunta() const { return pregunta_; }
    clsDatosRespuesta& Respuestas() { return datos_; }
    // Whether a row question is selected in the table.
    bool FilaSeleccionada() const;
    // What the group's chart and the row question's chart on show were drawn from (nothing
    // drawn: a size of nothing).
    const MatrixResults::GraficoDibujado& GraficoMatriz() const { return graficoMatriz_; }
    const ResultadosPregunta::GraficoDibujado& GraficoPregunta() const { return graficoPregunta_; }
    // The whole-matrix table as it was filled: its headings, and its rows in the order the table
    // shows them (the user may have sorted it).
    const QStringList& EncabezadosTabla() const { return encabezados_; }
    QList<QStringList> FilasTabla() const;
    // The group's stacked chart again at the canvas's size.
    void DibujarMatriz();
    // The selected row question's chart and answer table (both empty without a selected row).
    void DibujarPreguntaMatriz();

  private:
    void LlenarTablaMatriz();
    // The row question selected in the whole-matrix table (0 for none), and the row of that
    // question made the selected one (the first row when it is not there).
    int PreguntaSeleccionada() const;
    void SeleccionarFila(int preid);

    AnalysisViewHost& section_;
    ChartCanvas* cvChartMatriz_;
    QTreeWidget* lbDatosMatriz_;
    ChartCanvas* cvChartPreguntaMatriz_;
    QTreeWidget* lbDatosPreguntaMatriz_;
    clsDatosMatriz matriz_;
    clsDatosPregunta pregunta_;
    clsDatosRespuesta datos_;
    MatrixResults::GraficoDibujado graficoMatriz_;
    ResultadosPregunta::GraficoDibujado graficoPregunta_;
    QStringList encabezados_;
    QList<QStringList> filas_;
    int matidMostrado_ = 0;
};
