// AnswerListChecks: what the editable answer lists of the choice, matrix and ranking editors decide
// without a window: whether the number or order of the entries may change now (a locked survey
// first, then a condition, a cross-tabulation or a filter that uses the question), where Tab leads
// from a cell being edited, how a points cell is read, and whether the survey scores its answers.
// The list's rows themselves are moved by widgets/AnswerListController.
#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "common/platform/UserMessage.h"
#include "design/WizardDispatch.h"

class Database;

namespace AnswerListChecks {

// One entry of a list as the editors read and fill it: its text and its points cell as typed.
struct FilaRespuesta {
    QString texto;
    QString puntos;
    bool operator==(const FilaRespuesta&) const = default;
};

// The message that refuses adding, removing, dropping or reordering entries; none when allowed.
// The lock comes first (stop icon), then each link in the order condition, cross-tabulation,
// filter (caution icon); only the first that holds is told.
std::optional<UserMessage> RechazoCambioFilas(bool bloqueada, const QString& mensajeBloqueo,
                                              const ModFuncionesOV::Vinculos& vinculos,
                                              const QString& titulo);

// A cell of the list, by row and column.
struct Celda {
    int fila = 0;
    int columna = 1;
    bool operator==(const Celda&) const = default;
};
// Where Tab leads from a cell being edited in a list of that many entries (the new-entry row is
// never reached): from an answer cell to its points cell while points are shown, otherwise to the
// next row's answer cell; from a points cell to the next row's answer cell; past the last entry
// back to row 0.
Celda SiguienteCeldaTab(Celda desde, int respuestas, bool porPuntos);

// The stored points of a cell: its digits read as a number, an empty cell 0. Anything that is not
// a short run of digits (a cell filled by a drop or by hand through another path) counts as 0
// rather than wrapping around.
int ValorPuntos(const QString& puntos);

// True when the survey's setting "cuestionario" says it scores its answers.
bool EncuestaPorPuntos(Database* db);

}  // namespace AnswerListChecks
