// EsquemaDetalle: the list of the details view: one row per respondent of the current filter, one
// column per stored detail column (detdcolumnas, at most the first 64), each cell the text the
// column shows for the respondent, and the rows in the stored sort order (the column marked
// "asc" or "desc"; dates compared as dates, numbers as numbers), so that the list, printing and
// exports show the respondents in one order. Each column is read for all respondents in one
// query; BuscarDatoDetalleUsuario reads one cell alone.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Database;

namespace EsquemaDetalle {

constexpr int kMaxColumnas = 64;

// The respondent's own columns by the ids the document stores for them (detccampos,
// detdcolumnas); any other id is a question's.
enum class FixedColumn : int {
    RespondentId = -1,
    IpAddress = -2,
    Name = -3,
    Email = -4,
    Points = -5,
    ExtraData = -6,
};

constexpr int Id(FixedColumn column) {
    return static_cast<int>(column);
}
// The fixed column of an id for a switch: a question's id falls to the switch's default.
constexpr FixedColumn FixedColumnOf(int detid) {
    return static_cast<FixedColumn>(detid);
}

struct Tabla {
    // The shown column ids, left to right, and their headings.
    QList<int> columnas;
    QStringList encabezados;
    // Each column's sort tag: "2," and the date format code for a date question, else empty.
    QStringList etiquetas;
    // The respondents, in the shown order, and their cells (one per column).
    QList<int> susids;
    QList<QStringList> celdas;
    // The shown column that orders the rows (-1: none) and its direction.
    int columnaOrden = -1;
    bool ascendente = true;
};

// The list under the filter (0: all respondents). A filter whose answers table a damaged
// document lacks lists the headings and no respondents.
Tabla Llenar(Database* db, int filid);
// Puts the rows in order by the column (an index into the shown columns), ties by respondent id.
void Ordenar(Tabla& table, int column, bool ascending);
QString BuscarEncabezadoColumnaDetalle(Database* db, int detid);
QString BuscarDatoDetalleUsuario(Database* db, int susid, int detid, int filid);

}  // namespace EsquemaDetalle
