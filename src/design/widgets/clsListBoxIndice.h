// clsListBoxIndice: the outline list of a survey window: one row per page, under each page its
// questions, each matrix or ranking group a folder holding its questions. The rows come from
// ModAccionesEsquema; the list keeps the order indexes (OutlineIndex) and the expanded-state record
// (ExpandedStateRecord, the record of clsListBoxSuper) that the rows fill, reads a folder's rows
// when the user opens it and remembers every folder opened or closed, so that a rebuilt list opens
// the same pages and groups.
#pragma once

#include <functional>

#include "controls/widgets/SortableListbox.h"
#include "design/ExpandedStateRecord.h"
#include "design/OutlineIndex.h"
#include "design/OutlineRow.h"
#include "window/ModFuncionesOVVistas.h"

class DatosSeleccion;

class clsListBoxIndice : public SortableListbox, public ModFuncionesOV::ListaEsquema {
    Q_OBJECT

  public:
    explicit clsListBoxIndice(QWidget* parent = nullptr);

    // The window's display data, whose connection the rows are read from; set before the first
    // rebuild.
    void SetTarget(DatosSeleccion* target) { target_ = target; }

    // ---- ListaEsquema ----
    void SetExpandirTodos(bool expand) override { record_.SetExpandirTodos(expand); }
    // Rebuilds every row from the survey (ModAccionesEsquema::Ordenar); selects no row. The
    // readiness hook is off while it runs, and stays off when the survey has no page.
    void Ordenar(bool expand) override;
    int ListCount() const override { return ListboxBase::ListCount(); }
    void SetListIndex(int row) override { ListboxBase::SetListIndex(row); }

    // The tag of a row's first cell; empty outside the rows.
    QString Tag(int row) const;
    // The first row with the tag; -1 when none is shown.
    int RowOfTag(const QString& tag) const;
    OutlineIndex& Indice() { return index_; }
    const OutlineIndex& Indice() const { return index_; }
    ExpandedStateRecord& Record() { return record_; }

    // The readiness of the section that owns the list: off from the start of a rebuild until its
    // end (see Ordenar).
    std::function<void(bool)> SetCargolisto;

  signals:
    void ExpandRow(int row);
    void CollapseRow(int row);

  private:
    void Poblar(QTreeWidgetItem* parent, const QList<OutlineRow>& rows);
    void Expandido(QTreeWidgetItem* item);
    void Colapsado(QTreeWidgetItem* item);
    QString TagOf(QTreeWidgetItem* item) const;

    DatosSeleccion* target_ = nullptr;
    OutlineIndex index_;
    ExpandedStateRecord record_;
    // Rows are being placed by the program: the opened folders are not the user's.
    bool poblando_ = false;
};
