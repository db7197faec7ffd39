// TablaCruzada: the table of one cross-tabulation as the Analysis section shows it, without any
// widget: for each answer option of the second question (the rows) and each of the first (the
// columns), the respondents who gave both under a filter, with row percentages, row totals, the
// grand total and the cells to set in bold. ovstool and the tests read the same table.
//
// Options come in id order. Each count is looked up by its pair of answer ids, so a result pair
// whose option has since left the survey counts nowhere and moves no other cell. The table the
// window shows is at most kMaxColumnas wide; totals and percentages count every column.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Database;

namespace TablaCruzada {

// The widest table shown: the label column and 63 answer columns, then the Total column when
// there is room for it.
constexpr int kMaxColumnas = 64;

struct Celda {
    int cantidad = 0;
    double porcentaje = 0;
    bool negrita = false;
};

struct Fila {
    int resid = 0;
    QString etiqueta;
    QList<Celda> celdas;
    int total = 0;
};

struct Tabla {
    // The names of the first question (columns) and of the second (rows), as stored.
    QString columnas;
    QString filas;
    QList<int> residColumnas;
    QStringList encabezados;
    QList<Fila> filasRespuestas;
    int granTotal = 0;
};

// Counts the two questions' answer pairs in the filter's answers (0: all respondents). A filter
// whose tables a damaged document lacks counts nothing.
Tabla Calcular(Database* db, int pre1, int pre2, int filid);

// One shown cell: its text and whether it is bold.
struct Texto {
    QString texto;
    bool negrita = false;
};
// The headings as shown: " ", the first question's labels, "Total"; at most kMaxColumnas.
QStringList Encabezados(const Tabla& tabla);
// The rows as shown, the totals row last: the label, then "75.00% (3)" per answer column (the
// percentage written with the pattern), the row total; the totals row holds "Total" under the last
// answer column and the grand total beside it. At most kMaxColumnas cells a row.
QList<QList<Texto>> Filas(const Tabla& tabla, const QString& formatoDecimales);

// The cells' texts as the table shows them: each row as wide as the headings.
QList<QStringList> Celdas(const Tabla& tabla, const QString& formatoDecimales);

QString kTotal();

}  // namespace TablaCruzada
