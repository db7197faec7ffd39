// VistaAnalisis: the one record each result view of the Analysis section owns, draws from and
// hands over (its `Vista()`), and the view on show as the section hands it to Print and Export
// (`Mostrada`). A record holds every figure its view shows, once: whatever prints or exports a
// view reads it here and never the view's controls, so a view's look can change without changing
// what is printed or exported. A chart in a record is what it was drawn from (nothing drawn: a
// size of nothing), so that it is drawn again at another size or resolution.
#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>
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

// The view on show as the section hands it to Print and Export: the record of the page on show
// (none: nothing of a view's own; on the matrix page the whole group, its row question with it),
// and the cross-tabulation's name as the navigator lists it.
struct Mostrada {
    std::variant<std::monostate, const Pregunta*, const Abiertas*, const Matriz*, const Cruzada*> registro;
    QString nombreCruzada{};
};

// The set of cases of a visit, one per kind of record.
template <class... Casos>
struct CasosRegistro : Casos... {
    using Casos::operator()...;
};
template <class... Casos>
CasosRegistro(Casos...) -> CasosRegistro<Casos...>;

// Runs the case that takes the kind of record on show and gives back what it gives. Each case
// names its kind (no case takes any kind): a set that leaves a kind out does not compile, so a new
// kind of view stops the build wherever a view is printed, exported or asked what it shows.
template <class... Casos>
decltype(auto) Visitar(const Mostrada& vista, Casos&&... casos) {
    return std::visit(CasosRegistro{std::forward<Casos>(casos)...}, vista.registro);
}

// The closed question the record shows with its chart and answer table: the question page's, the
// matrix page's row question (empty while no row is selected); none for open answers and a
// cross-tabulation, which show no question's chart.
const Pregunta* PreguntaMostrada(const Mostrada& vista);
// The matrix group the record shows, with its row question (none off the matrix page).
const Matriz* MatrizMostrada(const Mostrada& vista);
// What Export Item writes once the matrix page's row-question table built the context menu last:
// on the matrix page its row question alone, as a question's answers; any other record as it is.
Mostrada ConSuPregunta(const Mostrada& vista);

// The charts a record can show: a question's (on the matrix page, its row question's) and a
// matrix group's stacked chart.
enum class Grafico { Pregunta, Matriz };
// That chart of the record drawn again as the view showed it; the null picture where the record
// shows no such chart or none could be drawn.
QImage Dibujado(const Mostrada& vista, Grafico grafico);

}  // namespace VistaAnalisis
