/*
 * Serves a details export from caches: survey-wide data such as types, texts, labels and
 * preferences is read on first request and kept, while answers are held for one respondent at a
 * time. Respuesta is the main path: it loads the respondent through LeerRespondente, joins option
 * labels with typed text and falls back to a skipped marker. When the answers table is missing or
 * an id is not positive, the same questions go to Resultados instead. Callers should finish one
 * respondent before asking for the next, because a change of respondent discards the loaded
 * answers and reads again.
 */
#include "export/DetailsReader.h"

#include "common/sql/QueryHelpers.h"
#include "common/sql/RecordSet.h"
#include "common/sql/Statement.h"
#include "common/text/InputChecks.h"
#include "document/FilterTables.h"
#include "document/Paginas.h"
#include "document/Preguntas.h"
#include "document/QuestionRecords.h"
#include "document/QuestionTypes.h"
#include "document/Respuestas.h"
#include "document/Resultados.h"
#include "export/TextosExportar.h"
#include "preferences/PreferencesHolder.h"
#include "preferences/clsPreferencias.h"

DetailsReader::DetailsReader(Database* db, int filid) : db_(db), filid_(filid) {
    // A table name cannot be a bound parameter in SQLite, so it is concatenated into the
    // statements below; the existence check can bind it, as there it is a plain value.
    const QString t = FilterTables::AnswersTable(filid);
    // A filter whose answers table is missing gives no answers: its reads take the readers' own
    // road, which tells that as it always did.
    tabla_ = QueryHelpers::Int64Of(db,
                                   QStringLiteral("select count(*) as cuenta from sqlite_master where type = "
                                                  "'table' and tbl_name = ?"),
                                   QStringLiteral("c22m4q1"), {t}) > 0;
    // The statements stay null here. Preparado tests tabla_, which keeps LeerRespondente from
    // being reached without them.
    if (!tabla_) {
        return;
    }
    // One respondent's chosen options, by question and option as the per-question read gives
    // them, and the texts typed, in the order of their ids.
    resids_ = std::make_unique<Statement>(
        db,
        QStringLiteral("select preid, resid from ") + t + QStringLiteral(" where resid > 0 and susid = ?"),
        QStringLiteral("c22m4q2"));
    abiertas_ =
        std::make_unique<Statement>(db,
                                    QStringLiteral("select preid, resid, extraanswer from ovextras, ") + t +
                                        QStringLiteral(" where ovextras.sreid = ") + t +
                                        QStringLiteral(".sreid and susid = ? order by ovextras.sraid"),
                                    QStringLiteral("c22m5q1"));
}

DetailsReader::~DetailsReader() = default;

DetailsReader::Usuario DetailsReader::DatosUsuario(int susid) {
    // Prepared on first use and independent of tabla_, since it reads ovusers and not the answers
    // table.
    if (!usuario_) {
        usuario_ = std::make_unique<Statement>(
            db_, QStringLiteral("select ipaddress, answerdate from ovusers where susid = ? limit 1"),
            QStringLiteral("c22m8q2"));
    }
    Usuario usuario;
    // SQLite refuses to bind a statement that is still mid-step, so it is reset first. Parameters
    // count from 1, columns from 0.
    usuario_->Reset();
    usuario_->BindInt64(1, susid);
    if (usuario_->Step()) {
        // The address is read only for an id the per-respondent read accepts.
        if (susid >= 1) {
            usuario.ip = FieldValue(usuario_->Value(0)).StringValue();
        }
        usuario.fecha = FieldValue(usuario_->Value(1)).StringValue();
    }
    // Ends the read, so the statement does not hold its cursor open between respondents.
    usuario_->Reset();
    return usuario;
}

const QList<QList<int>>& DetailsReader::Paginas() {
    // A flag and not an emptiness test: a survey without pages would otherwise be read again on
    // each call.
    if (!paginasLeidas_) {
        // The leading :: is required, because inside this class the plain name means this method.
        QList<int> pagids;
        ::Paginas(db_).ObtenerPaginasID(pagids);
        Preguntas preguntas(db_);
        for (const int pagid : pagids) {
            QList<int> preids;
            preguntas.ObtenerPreguntaID(pagid, preids);
            paginas_ << preids;
        }
        paginasLeidas_ = true;
    }
    return paginas_;
}

int DetailsReader::TipID(int preid) {
    const auto it = tipos_.constFind(preid);
    if (it != tipos_.constEnd()) {
        return *it;
    }
    // insert returns an iterator to the stored entry, so a first read and a cached one give the
    // same value.
    return *tipos_.insert(preid, Preguntas(db_).ObtenerTipID(preid));
}

int DetailsReader::MatrizID(int preid) {
    const auto it = matrices_.constFind(preid);
    if (it != matrices_.constEnd()) {
        return *it;
    }
    return *matrices_.insert(preid, Preguntas(db_).ObtenerMatrizID(preid));
}

// The reference points into the hash, and a later call that inserts may move the entries, so use
// or copy it before asking for another text. The same holds for DatosMatriz and Etiqueta.
const QString& DetailsReader::Texto(int preid, bool conNumero) {
    // Numbered and plain texts of one question differ, so each form has its own table: index 1
    // with the number, 0 without.
    QHash<int, QString>& textos = textos_[conNumero ? 1 : 0];
    const auto it = textos.constFind(preid);
    if (it != textos.constEnd()) {
        return *it;
    }
    return *textos.insert(preid, Preguntas(db_).ObtenerPregunta(preid, conNumero));
}

const DetailsReader::Matriz& DetailsReader::DatosMatriz(int matid) {
    const auto it = datosMatrices_.constFind(matid);
    if (it != datosMatrices_.constEnd()) {
        return *it;
    }
    Matriz matriz;
    Preguntas(db_).ObtenerDatosMatriz(matid, matriz.datos, matriz.filas);
    return *datosMatrices_.insert(matid, matriz);
}

const Diccionario& DetailsReader::Vista() {
    if (!vista_) {
        vista_.emplace();
        ModFuncionesOV::PreferenciasVigentes()->ConsultarValoresVistaDetalles(*vista_);
    }
    return *vista_;
}

const SurveySettings& DetailsReader::Encuesta() {
    if (!encuesta_) {
        encuesta_ = SurveySettings::ReadSurvey(db_);
    }
    return *encuesta_;
}

const QString& DetailsReader::Etiqueta(int resid) {
    const auto it = etiquetas_.constFind(resid);
    if (it != etiquetas_.constEnd()) {
        return *it;
    }
    return *etiquetas_.insert(resid, Respuestas(db_).ObtenerEtiqueta(resid));
}

void DetailsReader::LeerRespondente(int susid) {
    // respondente_ starts at 0, which never matches here because callers pass Preparado first, and
    // that requires a susid above 0.
    if (susid == respondente_) {
        return;
    }
    respondente_ = susid;
    opciones_.clear();
    escritas_.clear();
    escritasConOpcion_.clear();
    resids_->Reset();
    resids_->BindInt64(1, susid);
    // A question with several chosen options gives several rows: (7, 31) and (7, 34) leave
    // opciones_[7] as {31, 34}.
    while (resids_->Step()) {
        opciones_[FieldValue(resids_->Value(0)).IntegerValue()].append(
            FieldValue(resids_->Value(1)).IntegerValue());
    }
    resids_->Reset();
    // The first text of each question, and the first beside a chosen option.
    abiertas_->Reset();
    abiertas_->BindInt64(1, susid);
    while (abiertas_->Step()) {
        const int preid = FieldValue(abiertas_->Value(0)).IntegerValue();
        const QString texto = FieldValue(abiertas_->Value(2)).StringValue();
        // Rows come by sraid, so the first insert is the lowest id. For question 7, rows with
        // option 0 and "a", then option 31 and "b", leave "a" in escritas_ and "b" in
        // escritasConOpcion_.
        if (!escritas_.contains(preid)) {
            escritas_.insert(preid, texto);
        }
        if (FieldValue(abiertas_->Value(1)).IntegerValue() != 0 && !escritasConOpcion_.contains(preid)) {
            escritasConOpcion_.insert(preid, texto);
        }
    }
    abiertas_->Reset();
}

QString DetailsReader::Abierta(int preid, int susid, bool soloOpciones) {
    if (!Preparado(preid, susid)) {
        QString texto;
        Resultados(db_).RespuestasAbiertas(texto, filid_, preid, susid, soloOpciones);
        return texto;
    }
    LeerRespondente(susid);
    // value gives an empty string for a question without text, which Respuesta takes as nothing
    // typed.
    return (soloOpciones ? escritasConOpcion_ : escritas_).value(preid);
}

bool DetailsReader::SinCajaExtra(int preid) {
    const auto it = sinCajaExtra_.constFind(preid);
    if (it != sinCajaExtra_.constEnd()) {
        return *it;
    }
    if (!registros_) {
        registros_ = std::make_unique<QuestionRecords>(db_);
    }
    const std::optional<QuestionRecord> registro = registros_->One(preid);
    // A question whose record is not found gives false, so its typed text is kept.
    return *sinCajaExtra_.insert(
        preid, registro && QuestionTypes::EsSeleccion(registro->tipid) && !registro->atributo.HasExtraBox());
}

QString DetailsReader::Respuesta(int preid, int susid, const QString& separador) {
    QString answer;
    if (!Preparado(preid, susid)) {
        QList<int> resids;
        Resultados(db_).Respuestas(resids, filid_, preid, susid);
        for (const int resid : resids) {
            answer += Etiqueta(resid) + separador;
        }
    } else {
        LeerRespondente(susid);
        for (const int resid : opciones_.value(preid)) {
            answer += Etiqueta(resid) + separador;
        }
    }
    QString typed;
    // Trimmed for the test, so with a line break as separator blank labels count as no choice. The
    // plain typed text is then the whole answer, and typed stays empty so that it is not added
    // twice.
    if (answer.trimmed().isEmpty()) {
        answer = Abierta(preid, susid, false);
    } else {
        // A text kept for a choice without its box (from an earlier version of the survey) is
        // left out, as the results and the delimited text leave it out.
        typed = SinCajaExtra(preid) ? QString() : Abierta(preid, susid, true);
        if (!typed.isEmpty()) {
            // Drops the four characters of the tag, so that the typed text follows on the same
            // line: "Red<br>" with "dark" becomes "Red : dark".
            if (answer.endsWith(QLatin1String("<br>"))) {
                answer.chop(4);
            }
            answer = ModFuncionesGenerales::SuperTrim(answer) + QStringLiteral(" : ") + typed;
        }
    }
    if (answer.trimmed().isEmpty()) {
        answer = QLatin1Char('[') + TextosExportar::kSkipped() + QLatin1Char(']') + separador;
    }
    answer = ModFuncionesGenerales::SuperTrim(answer);
    // Only one separator is cut, and only if the trim left it there; those between labels remain.
    if (!separador.isEmpty() && answer.endsWith(separador)) {
        answer.chop(separador.size());
    }
    return answer;
}
