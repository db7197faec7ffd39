// clsListBoxIndice: the outline list of a survey window: one row per page, under each page its
// questions, each matrix or ranking group a folder holding its questions. The rows come from
// ModAccionesEsquema; the list keeps the order indexes (OutlineIndex) and the expanded-state record
// of clsListBoxSuper that the rows fill, reads a folder's rows
// when the user opens it and remembers every folder opened or closed, so that a rebuilt list opens
// the same pages and groups.
#pragma once

#include <functional>

#include "design/OutlineIndex.h"
#include "design/OutlineRow.h"
#include "design/widgets/clsListBoxSuper.h"
#include "section/ModFuncionesOVVistas.h"

class Database;

class clsListBoxIndice : public clsListBoxSuper, public ModFuncionesOV::ListaEsquema {
    Q_OBJECT

  public:
    explicit clsListBoxIndice(QWidget* parent = nullptr);

    // The window's display data, whose connection the rows are read from; set before the first
    // rebuild.
    // The document the outline reads.
    void SetDocumento(std::function<Database*()> db) { db_ = std::move(db); }

    // ---- ListaEsquema ----
    void SetExpandirTodos(bool expand) override { clsListBoxSuper::SetExpandirTodos(expand); }
    // Rebuilds every row from the survey (ModAccionesEsquema::Ordenar); selects no row. The
    // readiness hook is off while it runs, and stays off when the survey has no page.
    void Ordenar(bool expand) override;
    int ListCount() const override { return ListboxBase::ListCount(); }
    void SetListIndex(int row) override { ListboxBase::SetListIndex(row); }

    // The tag of a row's first cell; empty outside the rows.
    QString Tag(int row) const;
    // The tags of the rows shown, top to bottom.
    QStringList Tags() const;
    // The first row with the tag; -1 when none is shown.
    int RowOfTag(const QString& tag) const;
    OutlineIndex& Indice() { return index_; }
    const OutlineIndex& Indice() const { return index_; }
    // The sort type of a column's cells: 2 dates (the column's tag starts with "2,"), 1 when
    // every cell holds a number, else (and for an empty list) 0 text.
    int TipoColumna(int column) const;

    // The Design section's outline lets the user drag a row to another place with the mouse; the
    // list never moves the row itself, it tells where it was let go (DragReorderRows) and is
    // rebuilt. The drag is the list's own: the selection stays on the dragged row, a frame marks
    // the row under the mouse, Escape gives the drag up, and nothing leaves the list.
    void PermitirArrastre(bool allowed);
    bool ArrastrePermitido() const { return arrastre_; }
    // The row under a point of the viewport, or the last row below the rows.
    int DropRow(const QPoint& point) const;
    // A drag is under way: the row it would be let go on; -1 otherwise.
    int FilaDestino() const { return arrastrando_ ? destino_ : -1; }

    // The readiness of the section that owns the list: off from the start of a rebuild until its
    // end (see Ordenar).
    std::function<void(bool)> SetCargolisto;
    // What the section does once the outline was rebuilt (the Design section reads its page again).
    std::function<void()> AlReconstruir;

  signals:
    void ExpandRow(int row);
    void CollapseRow(int row);
    // The selected row was dropped on that row.
    void DragReorderRows(int newPosition);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void Poblar(QTreeWidgetItem* parent, const QList<OutlineRow>& rows);
    void Expandido(QTreeWidgetItem* item);
    void Colapsado(QTreeWidgetItem* item);
    QString TagOf(QTreeWidgetItem* item) const;
    // The tag of a row's item (row is where it stands, for rows tagged as plain list rows).
    QString TagDe(const QTreeWidgetItem* item, int row) const;

    std::function<Database*()> db_;
    OutlineIndex index_;
    // Rows are being placed by the program: the opened folders are not the user's.
    bool poblando_ = false;
    void TerminarArrastre();
    bool arrastre_ = false;
    // The row a left press went down on, and where; -1 when none.
    int presionada_ = -1;
    QPoint inicio_;
    bool arrastrando_ = false;
    int destino_ = -1;
};
