// PointValuesTree: the rows of the Survey Settings window's point values list and the points they
// carry. Pages that are not final, their questions and matrix or ranking groups, and under every
// choice question its answers, under every group one scale row per answer position (a matrix's
// scale row stands for the answers at that position in all the group's questions). The points
// live in a store by row key until OK writes them; a key first shown takes the stored points.
#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include "design/OutlineRow.h"

class Database;

struct PointRow {
    enum class Kind { Pagina, Pregunta, Grupo, Respuesta };

    Kind kind = Kind::Pagina;
    QString text;
    // "pag" and the page id, "preg" and the question id, "matriz" and the group id; an answer
    // row's key (its answer id, or a scale row's ids joined by "|").
    QString tag;
    OutlineRow::Icono icono = OutlineRow::Icono::Ninguno;
    // A row that can be opened: a page with questions, a choice question, a group.
    bool folder = false;
    // The points cell can be edited (answers of choice questions and matrix scale rows).
    bool editable = false;
    QList<PointRow> children;
};

namespace PointValuesTree {

using Store = QMap<QString, int>;

// The list's rows. Every editable row whose key the store lacks adds its stored points to it; a
// key the store holds keeps its value. A question of a matrix or ranking group that belongs to no
// group, or whose group has no questions, ends its page's rows there.
QList<PointRow> Cargar(Database* db, Store& store);
// The number that a points cell's text stands for: its leading decimal number, 0 when it begins
// with none.
int ValorNumerico(const QString& text);
// Writes every entry of the store into the answers' points; an answer that no longer exists is
// passed over. Runs in the caller's transaction.
void Guardar(Database* db, const Store& store);

}  // namespace PointValuesTree
