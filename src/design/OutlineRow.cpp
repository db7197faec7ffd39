/*
 * Picks the icon of a question row and flattens the tree of outline rows into the list a reader
 * sees from top to bottom.
 */
#include "design/OutlineRow.h"

#include "document/QuestionTypes.h"

OutlineRow::Icono OutlineRow::IconoDeTipo(int tipid) {
    using QuestionTypes::Tipo;
    switch (QuestionTypes::TipoDe(tipid)) {
        case Tipo::Abierta:
            return Icono::Texto;
        case Tipo::SimpleColumna:
        case Tipo::SimpleFila:
            return Icono::Radio;
        case Tipo::Menu:
            return Icono::PopUp;
        case Tipo::MultipleColumna:
        case Tipo::MultipleFila:
            return Icono::Check;
        case Tipo::Lista:
            return Icono::Lista;
        case Tipo::Fecha:
            return Icono::Fecha;
        default:
            return Icono::Ninguno;
    }
}

QList<OutlineLine> Aplanar(const QList<OutlineRow>& rows, int depth) {
    QList<OutlineLine> lines;
    for (const OutlineRow& row : rows) {
        lines.append({depth, row.tag});
        // Both flags must hold, so a closed folder hides its whole subtree; an open page at depth
        // 0 lists its questions at depth 1.
        if (row.folder && row.expanded) {
            lines.append(Aplanar(row.children, depth + 1));
        }
    }
    return lines;
}
