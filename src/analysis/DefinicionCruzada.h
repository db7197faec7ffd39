// DefinicionCruzada: what the cross-tabulation dialogs decide without a window: the pages and
// questions the question picker and the group dialog offer (no final pages, no open-text or date
// questions), the checks of the single dialog's OK with their messages in order, the names the
// group dialog gives, and the stores themselves, each one change: an edit replaces the old
// definition only when the new one is stored, and a group stores all its definitions or none.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Database;

namespace DefinicionCruzada {

struct Entrada {
    int id = 0;
    QString nombre;
};

// Whether a question of that type can be crossed: neither open text (1) nor date (11).
bool TipoCruzable(int tipid);
// The page's questions that can be crossed, in display order, with their stored names.
QList<Entrada> PreguntasOfrecidas(Database* db, int pagid);
// Every page but the final ones, in display order, with its stored name.
QList<Entrada> PaginasNoFinales(Database* db);
// The pages the picker offers: those of PaginasNoFinales with a question to offer.
QList<Entrada> PaginasOfrecidas(Database* db);

// The message of the first check of the single dialog's OK that fails, or the empty text: the name
// is taken by another definition (letter case ignored, blanks kept), a question is missing, the two
// are the same, the name is blank. croid is the definition being changed, 0 for a new one.
QString Validar(Database* db, int croid, const QString& nombre, int pre1, int pre2);
// Stores the definition, replacing croid when it is above 0, as one change. The new id (an edit
// gets the id the store allots). Raises on a failed statement, leaving the old definition.
int Guardar(Database* db, int croid, const QString& nombre, int pre1, int pre2);

// The name numbered until it is none of the taken ones (letter case ignored): "Age", "Age(1)",
// "Age(1)(2)", ...
QString NombreLibre(const QString& nombre, const QStringList& tomados);
// Stores one definition of pre1 against each of the ids, in order, each named after its question
// and kept apart from the stored names and from those given before it, as one change. The new
// ids in order. Raises on a failed statement, storing none.
QList<int> GuardarGrupo(Database* db, int pre1, const QList<int>& preids);

// The dialogs' texts.
QString kNombreVacio();
QString kPreguntasIguales();
QString kSeleccionarAmbasPreguntas();
QString kErrorNombreExistente();

}  // namespace DefinicionCruzada
