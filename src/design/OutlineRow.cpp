#include "design/OutlineRow.h"

OutlineRow::Icono OutlineRow::IconoDeTipo(int tipid) {
    switch (tipid) {
        case 1:
            return Icono::Texto;
        case 3:
        case 4:
            return Icono::Radio;
        case 5:
            return Icono::PopUp;
        case 6:
        case 7:
            return Icono::Check;
        case 8:
            return Icono::Lista;
        case 11:
            return Icono::Fecha;
        default:
            return Icono::Ninguno;
    }
}

QList<OutlineLine> Aplanar(const QList<OutlineRow>& rows, int depth) {
    QList<OutlineLine> lines;
    for (const OutlineRow& row : rows) {
        lines.append({depth, row.tag});
        if (row.folder && row.expanded) {
            lines.append(Aplanar(row.children, depth + 1));
        }
    }
    return lines;
}
