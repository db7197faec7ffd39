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

#include "analysis/VistaAnalisis.h"

class AnalysisViewHost;
class ChartCanvas;
class QSplitter;
class QTreeWidget;

class PaginaMatriz final : public QWidget {
    Q_OBJECT

  public:
    explicit PaginaMatriz(AnalysisViewHost& section, QWidget* parent = nullptr);
    ~PaginaMatriz() override;

    ChartCanvas& cvChartMatriz() const { return *cvChartMatriz_; }
    QTreeWidget& lbDatosMatriz() const { return *lbDatosMatriz_; }
    ChartCanvas& cvChartPreguntaMatriz() const { return *cvChartPreguntaMatriz_; }
    QTreeWidget& lbDatosPreguntaMatriz() const { return *lbDatosPreguntaMatriz_; }

    // Loads the group with its counts under the current filter and shows it.
    void Mostrar(int matid);
    // What the page shows: the group with its counts and its chart, the whole-matrix table (its
    // rows in the order the table shows them: the user may have sorted it) and the row question
    // selected in the table (none: id 0) with its answers and its chart.
    const VistaAnalisis::Matriz& Vista() const { return vista_; }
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
    // The record's order of the table's rows read again from the table, after it was filled or
    // sorted.
    void LeerOrden();

    AnalysisViewHost& section_;
    ChartCanvas* cvChartMatriz_;
    QTreeWidget* lbDatosMatriz_;
    ChartCanvas* cvChartPreguntaMatriz_;
    QTreeWidget* lbDatosPreguntaMatriz_;
    VistaAnalisis::Matriz vista_;
    int matidMostrado_ = 0;
    // While the table is filled its rows' order is not yet the one it shows.
    bool llenando_ = false;
};
