// VistaAnalisis: the one record each result view of the Analysis section owns, draws from and
// hands over (its `Vista()`), and the view on show as the section hands it to Print and Export
// (`Mostrada`). A record holds every figure its view shows, once: whatever prints or exports a
// view reads it here and never the view's controls, so a view's look can change without changing
// what is printed or exported. A chart in a record is what it was drawn from (nothing drawn: a
// size of nothing), so that it is drawn again at another size or resolution.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <variant>

#include "analysis/MatrixResults.h"
#include "analysis/OpenAnswersPage.h"
#include "analysis/ResultadosPregunta.h"
#include "analysis/TablaCruzada.h"
#include "document/clsDatosPregunta.h"

namespace VistaAnalisis {

// A closed question (page 0, and the matrix page's row question): the question with its stored
// settings, its answers as counted and ordered for its table, and how its chart was drawn from
// them.
using Pregunta = ResultadosPregunta::GraficoDibujado;

// The open answers of an open-text or date question (page 1): the question, the filter they were
// read under (0: none) and the page of them on show.
struct Abiertas {
    clsDatosPregunta pregunta{};
    int filtro = 0;
    OpenAnswersPage pagina{};
};

// A matrix group (page 3): the group with its counts and how its stacked chart was drawn; the
// whole-matrix table's headings and rows (in the group's order) and the order the table shows
// them in (the user may have sorted it: indices into filas); and the row question selected in the
// table (none: id 0) with its answers and its chart.
struct Matriz {
    MatrixResults::GraficoDibujado grupo{};
    QStringList encabezados{};
    QList<QStringList> filas{};
    QList<int> orden{};
    Pregunta fila{};
};
// The whole-matrix table's rows in the order the table shows them.
QList<QStringList> FilasMostradas(const Matriz& matriz);

// A cross-tabulation (page 4): the table counted and the number pattern of its percentages.
struct Cruzada {
    TablaCruzada::Tabla tabla{};
    QString formato{};
};

// The view on show as the section hands it to Print and Export: the record it prints or exports
// (none: nothing of a view's own; on the matrix page either the whole group or its row question
// alone), and the cross-tabulation's name as the navigator lists it.
struct Mostrada {
    std::variant<std::monostate, const Pregunta*, const Abiertas*, const Matriz*, const Cruzada*> registro;
    QString nombreCruzada{};
};

}  // namespace VistaAnalisis
