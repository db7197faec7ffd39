// ModAccionesEsquema: the outline of a survey built from its document, and the display data that
// follow the outline's selection. The rows below a page or a group are read only when its folder
// opens; the lists (clsListBoxIndice) mirror the rows these build and keep the indexes and the
// expanded-state record that they fill.
#pragma once

#include <QList>
#include <QString>

#include "design/OutlineRow.h"

class Database;
class DatosSeleccion;
class ExpandedStateRecord;
class OutlineIndex;

namespace ModAccionesEsquema {

// The top-level rows: one per page in page order, a folder for an ordinary page with questions,
// opened when expandAll or as the record remembers it, with the rows below an open folder. The
// indexes are emptied first and then take every page and every question row built. No page (or
// no connection): no rows.
QList<OutlineRow> Ordenar(Database* db, OutlineIndex& index, ExpandedStateRecord& record, bool expandAll);
// The rows below a page as its folder opens (recorded as open): its questions in order, each
// matrix or ranking group once as a folder in the place of its first question on the page.
QList<OutlineRow> ExpandirPagina(Database* db, int pagid, OutlineIndex& index, ExpandedStateRecord& record);
// The rows below a group folder as it opens (recorded as open): its questions in order.
QList<OutlineRow> ExpandirGrupo(Database* db, int matid, OutlineIndex& index, ExpandedStateRecord& record);

// After a rebuild: the page record read again when it names a page (a page gone leaves it empty).
void RecargarPagina(DatosSeleccion& datos);
// The display data of the selected row: a page row loads the page; a question row the question
// and its page; a group row the group and the page of its first question. Other records keep
// what they hold.
void LlenarClaseDatosPorEsquema(DatosSeleccion& datos, const OutlineIndex& index, const QString& tag);

// What the Design section loads for a selected row: the page record, and for a question or group
// its question, answers and group. Returns the page to show (the page record's id; 0 when the row
// names no page).
int CargarElemento(DatosSeleccion& datos, const OutlineIndex& index, const QString& tag);
// The answers of a question into the answer record's design lists (ids, labels, points).
void CargarRespuestas(DatosSeleccion& datos, int preid);
// A question block marked on the page: its answers, its group and the question become current.
void CargarPreguntaDeBloque(DatosSeleccion& datos, int preid);
// The block of the page picture that stands for the row: 0 for the page header, the question id,
// or for a group or a group's question the group's first question.
int BloqueDeFila(Database* db, const OutlineIndex& index, const QString& tag);

}  // namespace ModAccionesEsquema
