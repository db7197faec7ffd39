// AnalysisWrites: the writes the analysis makes into the survey document (its display settings,
// filters, crosstabs, the results themselves). Each runs in its savepoint, announces its change
// once it is kept and hands back an Outcome: Done, Nothing when there was nothing to write, Failed
// with the words of the database's failure (nothing announced, nothing of it kept).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "common/platform/Outcome.h"

class Database;

namespace AnalysisWrites {

// Every respondent's answers.
Outcome BorrarResultados(Database* db);
// The respondents of susids (with their notes) out of the results; the answer counts of the survey
// and of every filter follow.
Outcome DescartarUsuarios(Database* db, const QList<int>& susids, const QStringList& notas);
// The filters of filids, all or none.
Outcome BorrarFiltros(Database* db, const QList<int>& filids);
Outcome BorrarCruce(Database* db, int croid);
// How a question's chart orders its values; formato (percentage or count) only when not empty.
Outcome GuardarOrdenValores(Database* db, int preid, const QString& orden, const QString& formato);
// Joins open answers and groups (ResultadosPregunta::Agrupar); Nothing when nothing was joined.
Outcome AgruparRespuestas(Database* db, const QList<int>& grupos, const QList<int>& respuestas,
                          const QString& nombre);
Outcome BorrarGrupo(Database* db, int gruid);
// The order of the respondent details by the stored column detid.
Outcome GuardarOrdenDetalles(Database* db, int detid, bool ascendente);
// Why the address and user name typed for the download cannot be stored, as a stop box
// (Refused): an address or a user name that RequestChecks refuses; Done otherwise.
Outcome RevisarConexionHTTP(const QString& url, const QString& usuario);
// Where the results are downloaded from: the one HTTP connection, made or updated; refused as
// RevisarConexionHTTP refuses, with nothing written.
Outcome GuardarConexionHTTP(Database* db, const QString& url, const QString& usuario, const QString& clave,
                            int endid);
// The writes of GuardarConexionHTTP alone, for a caller that holds them in a savepoint of its own
// and announces them itself (AnunciarConexionHTTP) once it keeps them; a refusal of the database
// raises its exception.
void EscribirConexionHTTP(Database* db, const QString& url, const QString& usuario, const QString& clave,
                          int endid);
void AnunciarConexionHTTP(Database* db);

}  // namespace AnalysisWrites
