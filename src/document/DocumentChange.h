// DocumentChange: what a core operation tells the survey document after it has written. An
// operation announces through the document that holds its connection, and only once its write has
// succeeded (after its savepoint was released): never for a refusal or an undone write. The
// document marks itself modified and tells its views (SurveyDocument's change signals); inside a
// SurveyDocument::Lote the announcements wait for the end of the outermost one and go out once
// each.
//
// The announcements are explicit, not SQLite's update hook: reads that store a default (the chart
// settings of a question shown), the fingerprint written at Save and the truncate optimisation
// write rows that the user did not change, and a hook would mark the document for them, or miss a
// change the truncate made. A bare connection (the command-line tool, core tests) belongs to no
// document: what is announced on it goes nowhere.
#pragma once

#include <QMetaType>

class Database;

namespace DocumentChange {

// What a change is about; the id is the element's own (page, question, group, rule, filter, ...),
// 0 for the survey's settings or when no single element is meant.
enum class Elemento { Pagina, Pregunta, Grupo, Respuesta, Regla, Ajustes, Filtro, Cruce, Invitado };
enum Tipo { Agregado, Cambiado, Borrado, Movido };

struct Cambio {
    Tipo tipo = Cambiado;
    Elemento elemento = Elemento::Ajustes;
    int id = 0;

    bool operator==(const Cambio&) const = default;
};

void Anunciar(Database* db, const Cambio& cambio);
inline void Anunciar(Database* db, Tipo tipo, Elemento elemento, int id = 0) {
    Anunciar(db, Cambio{tipo, elemento, id});
}
// The change and, when resultados, the survey's answers, which went with it: one emission.
void Anunciar(Database* db, const Cambio& cambio, bool resultados);
// The survey's answers changed (downloaded, imported, deleted, respondents discarded).
void AnunciarResultados(Database* db);
// The stored filters changed (made, edited, deleted).
void AnunciarFiltros(Database* db);

}  // namespace DocumentChange

Q_DECLARE_METATYPE(DocumentChange::Elemento)
