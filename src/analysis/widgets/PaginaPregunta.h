// PaginaPregunta: page 0 of the Analysis section's result page panel, the results of a closed
// question: the chart canvas cvChart beside the answer table lbDatos, and the Join button pbJoin.
// It shows what ResultadosPregunta counts for the question the section hands it (by id) under the
// section's current filter, and holds that question and its answers for the section's commands, and carries
// out what the analyst does here: a click on a heading orders the table and the chart and stores that order
// for the question; the option with the extra text box opens onto the question's answer groups and ungrouped
// open answers, which can be ticked and joined into a group. Writes refuse a read-only document up front;
// showing never writes.
#pragma once

#include <QList>
#include <QWidget>

#include "analysis/VistaAnalisis.h"

class AnalysisViewHost;
class ChartCanvas;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class SectionHost;

class PaginaPregunta final : public QWidget {
    Q_OBJECT

  public:
    // Hidden column 3 of lbDatos holds the answer id; the data roles hold the row tags.
    static constexpr int kColumnaId = 3;
    // Column 0's tag: "skipped" on the skipped rows, the open answer's id on an open-answer row.
    static constexpr int kRolTag = Qt::UserRole + 1;

    explicit PaginaPregunta(AnalysisViewHost& section, QWidget* parent = nullptr);

    QTreeWidget& lbDatos() const { return *lbDatos_; }
    ChartCanvas& cvChart() const { return *cvChart_; }
    QPushButton& pbJoin() const { return *pbJoin_; }

    // Loads the question and counts its answers; the page of ppChart that shows it (0 closed
    // question, 1 open answers), or -1 to leave the page as it is.
    int ColocarPregunta(int preid);
    // What the page shows: the question, its answers as counted and ordered for the table, and
    // how its chart was drawn from them (nothing drawn for this question: a size of nothing).
    const VistaAnalisis::Pregunta& Vista() const { return vista_; }

    // The operations of the question results view on the question shown.
    void LlenarDatosRespuesta();
    void OrdenarGrafico();
    void OrdenarGraficoViejo();
    // Rebuilds the chart picture of the selected question at the canvas's size (nothing while the
    // navigator has no selected row).
    void DibujarGrafico();
    void LlenarLista();

    // The handlers of the table; a heading click runs the three in this order.
    void lbDatos_HeaderPressed(int column);
    void lbDatos_SortColumn(int column);
    bool lbDatos_DespuesSort();
    void lbDatos_ExpandRow(QTreeWidgetItem* folder);
    void lbDatos_CellAction();
    void pbJoin_Action();

    // The group id of the table's selected row, 0 when it is no group row.
    int GrupoSeleccionado() const;
    // Opens every folder row among the table's top rows.
    void AbrirCarpetas();
    // Removes the group after the user's Yes, then shows the results again with the folder open.
    void BorrarGrupo(int gruid);

  private:
    SectionHost& Window() const;
    bool MatrizSeleccionada() const;
    // The ticked open answers' ids and groups' ids, from the top.
    void Marcados(QList<int>& respuestas, QList<int>& grupos) const;
    void QuitarSkipped();
    void CerrarCarpetas();
    // False when the order could not be kept (the user was told).
    bool GuardarOrden(const QString& orden, const QString& formato);
    void MostrarMenuTabla(const QPoint& point);
    void Rayar(QTreeWidgetItem* item, int index);

    AnalysisViewHost& section_;
    QTreeWidget* lbDatos_;
    ChartCanvas* cvChart_;
    QPushButton* pbJoin_;
    // While the table is filled its item changes are no cell actions of the user.
    bool llenando_ = false;
    // The direction of the next value sort: false until the first one.
    bool headerDesc_ = false;
    VistaAnalisis::Pregunta vista_;
};
