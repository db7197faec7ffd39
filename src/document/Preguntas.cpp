// Question rows, and the helpers that the other topics of the class share.
#include "document/Preguntas.h"

#include "common/sql/QueryHelpers.h"
#include "document/QuestionAttribute.h"
#include "document/QuestionRecords.h"
#include "document/QuestionTypes.h"

namespace {

// Puts a text into a statement as an SQL literal: the value goes through AddSlashesLite and then
// gets its surrounding single quotes. The statements here that are built by concatenation use it
// for their texts. Values bound to a ? must not go through it, or the quotes would be stored as
// part of the text.
QString Quoted(const QString& text) {
    return QLatin1Char('\'') + SuperiorMetodosBD::AddSlashesLite(text) + QLatin1Char('\'');
}

}  // namespace

// ---- shared helpers ----

int Preguntas::Autonumerico(const QString& tabla, const QString& columna, int pagid) {
    // Table and column names cannot be bound as parameters, so they are joined into the text.
    // Callers must pass fixed names, never text a user typed.
    const QString sql = QStringLiteral("SELECT max(") + columna + QStringLiteral(") as n FROM ") + tabla;
    // Only the order column is numbered within a page; for any other column pagid is ignored and
    // the whole table counts. If the largest preid is 41 and page 7 holds orders 1 to 3, a new
    // question there gets preid 42 and order 4.
    if (columna.compare(QLatin1String("orden"), Qt::CaseInsensitive) == 0) {
        return NextId(QueryHelpers::Int64Of(DBLite,
                                            sql + QStringLiteral(" WHERE pagid = ") + QString::number(pagid),
                                            QStringLiteral("c6m9q1")));
    }
    return NextId(QueryHelpers::Int64Of(DBLite, sql, QStringLiteral("c6m9q2")));
}

// The query must name its count "cuenta". Without that alias the answer is 0, which the callers
// take to mean that the row does not exist, so an unanswered count ends in a refusal and not in a
// write.
int Preguntas::Contar(const QString& sql, const QString& code) {
    auto rows = Seleccionar(sql, code);
    if (!rows || rows->EndOfFile() || !rows->HasField(QStringLiteral("cuenta"))) {
        return 0;
    }
    return rows->Field(QStringLiteral("cuenta")).IntegerValue();
}

// A null connection counts as no error here.
bool Preguntas::ErrorDeConexion() const {
    return DBLite != nullptr && DBLite->Error();
}

// The lambda's result is handed back unchanged, so a block can return a new id as well as a
// status. Only a negative result cancels the writes, so a block that finds a failure has to return
// a negative code.
int Preguntas::EnUnPaso(const std::function<int()>& escrituras) {
    return AsOneChange(escrituras);
}

// ---- question rows ----

int Preguntas::Insertar(const QuestionRecord& registro, int tipoGrafico, const QString& colorGrafico) {
    // All checks run before the first write, so a refusal leaves the document unchanged. The first
    // check that fails decides the code. Unlike Actualizar, this method accepts an empty settings
    // text.
    const int pagid = registro.pagid;
    const int preid = Autonumerico(QStringLiteral("preddatos"), QStringLiteral("preid"), pagid);
    if (preid <= 0) {
        return kPreguntaNoValida;
    }
    const int orden = Autonumerico(QStringLiteral("preddatos"), QStringLiteral("orden"), pagid);
    if (orden <= 0) {
        return kSinOrden;
    }
    if (pagid <= 0) {
        return kPaginaNoValida;
    }
    // Confirms that the page exists, so that no question is stored under a page id that has no row
    // in pagddatos.
    if (Contar(QStringLiteral("SELECT count(pagid) as cuenta FROM pagddatos WHERE pagid= ") +
                   QString::number(pagid),
               QStringLiteral("c6m18q1")) < 1) {
        return kPaginaNoValida;
    }
    if (registro.nombre.isEmpty()) {
        return kNombreVacio;
    }
    // The accepted types are 1 and 3 to 11, so a record with tipid 2 is refused here and one with
    // tipid 3 passes.
    if (!QuestionTypes::EsTipoGuardado(registro.tipid)) {
        return kTipoNoValido;
    }
    if (registro.orientacion <= 0) {
        return kOrientacionNoValida;
    }
    return EnUnPaso([&] {
        // The name and the question text go through EncodingTexto before quoting; style, settings
        // and validation message are quoted as they are. The flag is stored as 1 or 0, and the
        // readers below take only 1 as required.
        Ejecutar(
            QStringLiteral("INSERT INTO preddatos(preid, pagid, nombre, pregunta, estilo, tipid, atributo, "
                           "obligatorio, orden, orientacion, mensajevalidacion) VALUES(") +
                QString::number(preid) + QStringLiteral(", ") + QString::number(pagid) +
                QStringLiteral(", ") + Quoted(EncodingTexto(registro.nombre)) + QStringLiteral(", ") +
                Quoted(EncodingTexto(registro.pregunta)) + QStringLiteral(", ") + Quoted(registro.estilo) +
                QStringLiteral(", ") + QString::number(registro.tipid) + QStringLiteral(", ") +
                Quoted(registro.atributo.Stored()) + QStringLiteral(", ") +
                QString::number(registro.obligatorio ? 1 : 0) + QStringLiteral(", ") +
                QString::number(orden) + QStringLiteral(", ") + QString::number(registro.orientacion) +
                QStringLiteral(", ") + Quoted(registro.mensajeValidacion) + QStringLiteral(")"),
            QStringLiteral("c6m18q2"));
        // The chart row uses the id computed above and shares the savepoint with the question, so
        // a failure here also takes the question row back.
        Ejecutar(InsertGraficoPregunta(preid, TextoTipoGrafico(tipoGrafico), colorGrafico),
                 QStringLiteral("c6m14q6"));
        // Success gives the new preid, which is above 0 and so cannot be confused with a negative
        // status.
        return ErrorDeConexion() ? kNoInsertada : preid;
    });
}

int Preguntas::Actualizar(const QuestionRecord& registro) {
    const int preid = registro.preid;
    const int pagid = registro.pagid;
    if (preid <= 0) {
        return kPreguntaNoValida;
    }
    // An UPDATE that matches no row is not an error in SQL, so without this count a missing
    // question would be reported as updated.
    if (Contar(QStringLiteral("SELECT count(preid) as cuenta FROM preddatos WHERE preid= ") +
                   QString::number(preid),
               QStringLiteral("c6m1q1")) < 1) {
        return kPreguntaNoValida;
    }
    if (pagid <= 0) {
        return kPaginaNoValida;
    }
    if (Contar(QStringLiteral("SELECT count(pagid) as cuenta FROM pagddatos WHERE pagid= ") +
                   QString::number(pagid),
               QStringLiteral("c6m1q2")) < 1) {
        return kPaginaNoValida;
    }
    if (registro.nombre.isEmpty()) {
        return kNombreVacio;
    }
    // An empty settings text is refused here, so an edit cannot blank the settings of a stored
    // question.
    if (registro.atributo.Stored().isEmpty()) {
        return kAtributoVacio;
    }
    if (!QuestionTypes::EsTipoGuardado(registro.tipid)) {
        return kTipoNoValido;
    }
    if (registro.orientacion <= 0) {
        return kOrientacionNoValida;
    }
    return EnUnPaso([&] {
        // The order column is left out on purpose of the contract: a question with order 3 that
        // moves to another page keeps 3 there, even if that page already has a 3, until the caller
        // renumbers.
        Ejecutar(QStringLiteral("UPDATE preddatos SET pagid = ") + QString::number(pagid) +
                     QStringLiteral(", nombre = ") + Quoted(EncodingTexto(registro.nombre)) +
                     QStringLiteral(", pregunta = ") + Quoted(EncodingTexto(registro.pregunta)) +
                     QStringLiteral(", estilo = ") + Quoted(registro.estilo) + QStringLiteral(", tipid = ") +
                     QString::number(registro.tipid) + QStringLiteral(", atributo = ") +
                     Quoted(registro.atributo.Stored()) + QStringLiteral(", obligatorio = ") +
                     QString::number(registro.obligatorio ? 1 : 0) + QStringLiteral(", orientacion = ") +
                     QString::number(registro.orientacion) + QStringLiteral(", mensajevalidacion = ") +
                     Quoted(registro.mensajeValidacion) + QStringLiteral(" WHERE preid= ") +
                     QString::number(preid),
                 QStringLiteral("c6m1q3"));
        // The negative code leaves the block before the answer options are touched and makes the
        // savepoint undo the question's update.
        if (ErrorDeConexion()) {
            return kNoActualizada;
        }
        // Answer options always carry their question's page.
        Ejecutar(QStringLiteral("UPDATE resddatos SET pagid = ") + QString::number(pagid) +
                     QStringLiteral(" WHERE preid = ") + QString::number(preid),
                 QStringLiteral("c6m1q4"));
        return ErrorDeConexion() ? kNoActualizada : 1;
    });
}

// The record reader is built for this one call on the same connection, so it sees the document's
// unsaved changes too.
std::optional<QuestionRecord> Preguntas::Registro(int preid) {
    return QuestionRecords(DBLite).One(preid);
}

QList<QuestionRecord> Preguntas::RegistrosDePagina(int pagid) {
    return QuestionRecords(DBLite).OfPage(pagid);
}

int Preguntas::Borrar(int preid) {
    if (preid <= 0) {
        return kPreguntaNoValida;
    }
    // A positive id without a row gives -201 here, while an id of 0 or less gives -203. Actualizar
    // answers -203 in both cases.
    if (Contar(QStringLiteral("SELECT count(preid) As cuenta FROM preddatos WHERE preid= ") +
                   QString::number(preid),
               QStringLiteral("c6m10q1")) == 0) {
        return kPreguntaNoExiste;
    }
    // The five deletes succeed or fail together, so no reader finds a question stripped of only
    // some of its rows. The group's own row in predmatriznombre is not touched, even when its last
    // member goes.
    return EnUnPaso([&] {
        Ejecutar(QStringLiteral("DELETE FROM predvalidacionatributo WHERE preid = ") + QString::number(preid),
                 QStringLiteral("c6m10q3"));
        Ejecutar(QStringLiteral("DELETE FROM predgrafico WHERE preid = ") + QString::number(preid),
                 QStringLiteral("c6m10q4"));
        Ejecutar(QStringLiteral("DELETE FROM preddatos WHERE preid= ") + QString::number(preid),
                 QStringLiteral("c6m10q2"));
        // Rows that would otherwise point at a question that no longer exists: answer options
        // (listed by page elsewhere, so a stray one would reappear) and a group link.
        Ejecutar(QStringLiteral("DELETE FROM resddatos WHERE preid = ") + QString::number(preid),
                 QStringLiteral("c6m10q5"));
        Ejecutar(QStringLiteral("DELETE FROM predmatriz WHERE preid = ") + QString::number(preid),
                 QStringLiteral("c6m10q6"));
        return ErrorDeConexion() ? kNoBorrada : 1;
    });
}

// Question names and group names form one set, so both tables are asked. While a question is
// edited only preidEditada is given; the other id stays 0, which excludes nothing because ids
// start above 0.
int Preguntas::ExistenNombresIguales(const QString& nombre, int preidEditada, int matidEditada) {
    if (nombre.isEmpty()) {
        return kNombreBuscadoVacio;
    }
    // Equality without regard to ASCII letter case, the value bound: "_" and "%" are ordinary
    // characters, and the element being renamed does not count against itself. The rows of a
    // group (types 9 and 10) go by their group's name, asked next.
    if (QueryHelpers::Int64Of(
            DBLite,
            QStringLiteral("SELECT count(nombre) As cuenta FROM preddatos WHERE tipid not in (9, 10) "
                           "And nombre = ? COLLATE NOCASE And preid <> ?"),
            QStringLiteral("c6m15q1"), {nombre, preidEditada}) > 0) {
        return -1;
    }
    if (QueryHelpers::Int64Of(
            DBLite,
            QStringLiteral("SELECT count(nombre) As cuenta FROM predmatriznombre WHERE nombre = ? COLLATE "
                           "NOCASE And matid <> ?"),
            QStringLiteral("c6m15q2"), {nombre, matidEditada}) > 0) {
        return -1;
    }
    return 1;
}

// Unlike ExistenNombresIguales, this leaves out no types and no edited question, and it does not
// look at group names. Int64Of reads the count by itself, so the query needs no "cuenta" alias.
bool Preguntas::NombreDeAlgunaPregunta(const QString& nombre) {
    return QueryHelpers::Int64Of(
               DBLite, QStringLiteral("SELECT count(*) FROM preddatos WHERE nombre = ? COLLATE NOCASE"),
               QStringLiteral("c6m15q3"), {nombre}) > 0;
}

int Preguntas::ActualizarRequerido(int preid, bool obligatorio) {
    if (preid <= 0) {
        return kPreguntaNoValida;
    }
    // Needed because the UPDATE below would also succeed for an id that no question has, and the
    // caller would get 1.
    if (Contar(QStringLiteral("SELECT count(preid) as cuenta FROM preddatos WHERE preid= ") +
                   QString::number(preid),
               QStringLiteral("c6m7q1")) < 1) {
        return kPreguntaNoValida;
    }
    Ejecutar(QStringLiteral("UPDATE preddatos SET obligatorio = ") + QString::number(obligatorio ? 1 : 0) +
                 QStringLiteral(" WHERE preid = ") + QString::number(preid),
             QStringLiteral("c6m7q2"));
    return ErrorDeConexion() ? kRequeridoNoActualizado : 1;
}

int Preguntas::ObtenerRequerido(int preid, bool& obligatorio) {
    if (preid <= 0) {
        return kPreguntaNoValida;
    }
    if (Contar(QStringLiteral("SELECT count(preid) As cuenta FROM preddatos WHERE preid= ") +
                   QString::number(preid),
               QStringLiteral("c6m32q1")) == 0) {
        return kPreguntaNoExiste;
    }
    auto rows = Seleccionar(
        QStringLiteral("SELECT obligatorio FROM preddatos WHERE preid= ") + QString::number(preid),
        QStringLiteral("c6m32q2"));
    // The output is written only when a row was read; on a refusal the caller's variable keeps its
    // earlier value. Any stored number other than 1 reads as not required.
    if (rows && !rows->EndOfFile()) {
        obligatorio = rows->Field(QStringLiteral("obligatorio")).IntegerValue() == 1;
    }
    return 1;
}

int Preguntas::ObtenerPagID(int preid) {
    if (preid <= 0) {
        return kPreguntaNoValida;
    }
    // No count is needed first: the missing row itself tells that the question does not exist. The
    // page id and the negative status share the return value, so callers must test the sign before
    // using it.
    auto rows =
        Seleccionar(QStringLiteral("SELECT pagid FROM preddatos WHERE preid= ") + QString::number(preid),
                    QStringLiteral("c6m72q1"));
    if (!rows || rows->EndOfFile()) {
        return kPreguntaNoExiste;
    }
    return rows->Field(QStringLiteral("pagid")).IntegerValue();
}

int Preguntas::ObtenerTipID(int preid) {
    if (preid <= 0) {
        return kPreguntaNoValida;
    }
    auto rows =
        Seleccionar(QStringLiteral("SELECT tipid FROM preddatos WHERE preid= ") + QString::number(preid),
                    QStringLiteral("c6m73q1"));
    if (!rows || rows->EndOfFile()) {
        return kPreguntaNoExiste;
    }
    return rows->Field(QStringLiteral("tipid")).IntegerValue();
}

// An empty result can mean an invalid id, a missing question or an empty stored name; the caller
// cannot tell them apart.
QString Preguntas::ObtenerNombre(int preid) {
    if (preid <= 0) {
        return {};
    }
    auto rows =
        Seleccionar(QStringLiteral("SELECT nombre FROM preddatos WHERE preid= ") + QString::number(preid),
                    QStringLiteral("c6m74q1"));
    if (!rows || rows->EndOfFile()) {
        return {};
    }
    return rows->Field(QStringLiteral("nombre")).StringValue();
}

// Gives false for an invalid or missing question as well. A caller that must tell "not required"
// from "no such question" needs ObtenerRequerido.
bool Preguntas::EsObligatorio(int preid) {
    if (preid <= 0) {
        return false;
    }
    if (Contar(QStringLiteral("SELECT count(preid) As cuenta FROM preddatos WHERE preid= ") +
                   QString::number(preid),
               QStringLiteral("c6m77q1")) == 0) {
        return false;
    }
    auto rows = Seleccionar(
        QStringLiteral("SELECT obligatorio FROM preddatos WHERE preid= ") + QString::number(preid),
        QStringLiteral("c6m77q2"));
    return rows && !rows->EndOfFile() && rows->Field(QStringLiteral("obligatorio")).IntegerValue() == 1;
}

int Preguntas::NormalizarAtributosSeleccion() {
    // Read first: a document in order is not written to, and holds no write lock for it.
    QList<std::pair<int, QString>> odd;
    for (auto rows = Seleccionar(QStringLiteral("SELECT preid, tipid, atributo FROM preddatos"),
                                 QStringLiteral("c6m91q1"));
         !rows->EndOfFile(); rows->MoveNext()) {
        const QString stored = rows->Field(QStringLiteral("atributo")).StringValue();
        const QString normalized = QuestionAttribute::Parse(stored).NormalizedChoice();
        // Only choice questions whose text differs from its normalized form are collected. Other
        // types keep their settings exactly as stored, although the normalized text is computed
        // for them too.
        if (QuestionTypes::EsSeleccion(rows->Field(QStringLiteral("tipid")).IntegerValue()) &&
            normalized != stored) {
            odd.append({rows->Field(QStringLiteral("preid")).IntegerValue(), normalized});
        }
    }
    if (odd.isEmpty()) {
        return 0;
    }
    // The reading loop has ended and its record set is released by now, so no row is changed while
    // the table is still being walked. All rewrites form one change.
    AsOneChange([&] {
        for (const auto& [preid, normalized] : odd) {
            // The settings text is bound, so quotes inside it need no escaping and it is stored
            // exactly as normalized.
            Ejecutar(QStringLiteral("UPDATE preddatos SET atributo = ? WHERE preid = ?"),
                     QStringLiteral("c6m91q2"), {normalized, preid});
        }
    });
    return static_cast<int>(odd.size());
}

// Returns the settings as stored, without parsing or normalizing them. As with ObtenerNombre, an
// empty text also stands for an invalid id or a missing question.
QString Preguntas::ObtenerAtributo(int preid) {
    if (preid <= 0) {
        return {};
    }
    auto rows =
        Seleccionar(QStringLiteral("SELECT atributo FROM preddatos WHERE preid= ") + QString::number(preid),
                    QStringLiteral("c6m75q1"));
    if (!rows || rows->EndOfFile()) {
        return {};
    }
    return rows->Field(QStringLiteral("atributo")).StringValue();
}
