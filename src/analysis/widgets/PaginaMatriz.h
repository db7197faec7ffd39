// PaginaMatriz: page 3 of the Analysis section's result page panel, the results of a matrix
// group: its stacked chart (cvChartMatriz) above the whole-matrix table (lbDatosMatriz, one row per
// row question), and below them, side by side, the chart (cvChartPreguntaMatriz) and the answer
// table (lbDatosPreguntaMatriz) of the row question selected in the table; splitters between them.
// A click on a heading sorts the table by that column. Showing writes nothing.
#pragma once

#include <QImage>
#include <QWidget>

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
    // The matrix chart last drawn (null until the page draws one).
    const QImage& MyPictureMatriz() const;

    // Loads the group into the window's matrix display data under the current filter and shows it.
    void Mostrar(int matid);
    // The group's stacked chart again at the canvas's size.
    void DibujarMatriz();
    // The selected row question's chart and answer table (both empty without a selected row).
    void DibujarPreguntaMatriz();

  private:
    void LlenarTablaMatriz();

    AnalysisViewHost& section_;
    ChartCanvas* cvChartMatriz_;
    QTreeWidget* lbDatosMatriz_;
    ChartCanvas* cvChartPreguntaMatriz_;
    QTreeWidget* lbDatosPreguntaMatriz_;
};
