/*
 * Runs the changes the analysis makes to the survey document through WriteDocument, which takes
 * the writes as one callback and the announcement as another. The document classes do the storing;
 * the functions here put their calls in order and choose the announcement that fits: results,
 * filters, a cross-tabulation or settings. The HTTP connection is split into checking, writing and
 * announcing, so that a caller with a savepoint of its own can take these steps separately.
 */
#include "analysis/AnalysisWrites.h"

#include "analysis/ResultadosPregunta.h"
#include "common/net/RequestChecks.h"
#include "common/platform/ModMensajes.h"
#include "common/sql/DocumentWrite.h"
#include "document/DocumentChange.h"
#include "document/Filtros.h"
#include "document/ParametrosDataBase.h"
#include "document/Preguntas.h"
#include "document/PreguntasCruzadas.h"
#include "document/Respuestas.h"
#include "document/Resultados.h"
#include "document/SurveySettings.h"

namespace AnalysisWrites {

namespace {

// A display setting of the analysis: neither the flowchart nor the details draw it.
auto AnunciarAjustes(Database* db, int id = 0) {
    // Hands back the announcement instead of making it, so that it can be passed to WriteDocument
    // or called on the spot, as in AnunciarAjustes(db)(). The lambda outlives this call, so db and
    // id are captured by value.
    return [db, id] {
        DocumentChange::Announce(db, DocumentChange::Changed, DocumentChange::Element::Settings, id);
    };
}

}  // namespace

Outcome BorrarResultados(Database* db) {
    return WriteDocument(
        db, [db] { Resultados(db).Borrar(); }, [db] { DocumentChange::AnnounceResults(db); });
}

Outcome DescartarUsuarios(Database* db, const QList<int>& susids, const QStringList& notas) {
    return WriteDocument(
        db,
        [&] {
            Resultados resultados(db);
            for (const int susid : susids) {
                resultados.BorrarUsusarioLocal(susid);
            }
            resultados.DescartarUsuarios(susids, notas);
            // The summaries come last because they are refilled from the answers that remain:
            // first the survey's, then each filter's. Filled before the respondents are out, they
            // would still count them.
            Respuestas(db).LlenarResumenRespuesta();
            Filtros filtros(db);
            QList<int> filids;
            QStringList nombres;
            filtros.ObtenerTodos(filids, nombres);
            for (const int filid : filids) {
                filtros.LlenarResumenRespuesta(filid);
            }
        },
        [db] { DocumentChange::AnnounceResults(db); });
}

Outcome BorrarFiltros(Database* db, const QList<int>& filids) {
    if (filids.isEmpty()) {
        // With no filters given, no write is started and no change is announced.
        return {};
    }
    return WriteDocument(
        db,
        [&] {
            Filtros filtros(db);
            for (const int filid : filids) {
                filtros.Borrar(filid);
            }
        },
        [db] { DocumentChange::AnnounceFilters(db); });
}

Outcome BorrarCruce(Database* db, int croid) {
    return WriteDocument(
        db, [&] { PreguntasCruzadas(db).Borrar(croid); },
        [db, croid] {
            DocumentChange::Announce(db, DocumentChange::Deleted, DocumentChange::Element::CrossTab, croid);
        });
}

Outcome GuardarOrdenValores(Database* db, int preid, const QString& orden, const QString& formato) {
    return WriteDocument(
        db,
        [&] {
            Preguntas preguntas(db);
            // An empty formato leaves the stored format as it is; the order is written either way.
            if (!formato.isEmpty()) {
                preguntas.ActualizarFormatoValoresGrafico(preid, formato);
            }
            preguntas.ActualizarOrdenValoresGrafico(preid, orden);
        },
        AnunciarAjustes(db, preid));
}

Outcome AgruparRespuestas(Database* db, const QList<int>& grupos, const QList<int>& respuestas,
                          const QString& nombre) {
    int gruid = 0;
    // The announcement is left empty because only gruid, set inside the write, tells whether there
    // is anything to announce.
    Outcome outcome = WriteDocument(
        db, [&] { gruid = ResultadosPregunta::Agrupar(db, grupos, respuestas, nombre); }, [] {});
    // A write that went through but joined nothing (gruid 0) becomes a default Outcome, while a
    // failed one is handed back as it is, with its message. Neither is announced.
    if (!outcome.Written() || gruid < 1) {
        return outcome.Written() ? Outcome{} : outcome;
    }
    // The groups are the analysis's own view of the answers, not the survey's answer list.
    AnunciarAjustes(db)();
    return outcome;
}

Outcome BorrarGrupo(Database* db, int gruid) {
    return WriteDocument(
        db, [&] { Respuestas(db).BorrarGrupo(gruid); }, AnunciarAjustes(db));
}

Outcome GuardarOrdenDetalles(Database* db, int detid, bool ascendente) {
    return WriteDocument(
        db, [&] { Resultados(db).ActualizarOrdenColumnasDetalle(detid, ascendente); }, AnunciarAjustes(db));
}

// The address goes before the user name, so when both are refused the message is the one about the
// address. The trimming serves the check alone: GuardarConexionHTTP passes url on as it was typed.
Outcome RevisarConexionHTTP(const QString& url, const QString& usuario) {
    // The download reads the address with the blanks around it cut, and refuses what follows.
    for (const QString& refusal :
         {RequestChecks::AddressRefusal(url.trimmed()), RequestChecks::LoginRefusal(usuario)}) {
        if (!refusal.isEmpty()) {
            return WithMessage(Outcome::State::Refused, refusal, ModMensajes::kStopIcon);
        }
    }
    return Done();
}

Outcome GuardarConexionHTTP(Database* db, const QString& url, const QString& usuario, const QString& clave,
                            int endid) {
    // Checked ahead of WriteDocument, so a refused entry never starts a write.
    if (Outcome refusal = RevisarConexionHTTP(url, usuario); refusal.state == Outcome::State::Refused) {
        return refusal;
    }
    // The settings come whole or not at all.
    return WriteDocument(
        db, [&] { EscribirConexionHTTP(db, url, usuario, clave, endid); }, AnunciarAjustes(db));
}

void EscribirConexionHTTP(Database* db, const QString& url, const QString& usuario, const QString& clave,
                          int endid) {
    ParametrosDataBase parametros(db);
    // When resultsStored is set, the connection is changed by four separate updates, which is why
    // the caller must hold a savepoint: a failure at the third would otherwise leave the new
    // address and user name beside the old password. When it is not set, one insert makes the
    // connection.
    if (SurveySettings::Read(db).resultsStored) {
        parametros.ActualizarURLHTTP(url);
        parametros.ActualizarUsernameHTTP(usuario);
        parametros.ActualizarPasswordHTTP(clave);
        parametros.ActualizarEndIDHTTP(endid);
    } else {
        parametros.InsertarConexionHTTP(url, usuario, clave, endid);
    }
}

void AnunciarConexionHTTP(Database* db) {
    AnunciarAjustes(db)();
}

}  // namespace AnalysisWrites
