// Validations of the questions: the checks the web survey makes on an answer.
#include "document/Preguntas.h"

namespace {

// Shared by the methods that insert, delete and read validations, each of which tells a missing
// question from one without validations.
QString CountQuestion(int preid) {
    return QStringLiteral("SELECT count(preid) As cuenta FROM preddatos WHERE preid= ") +
           QString::number(preid);
}

// One row of four empty texts: what the editors read when there is nothing to show.
void Reset(QList<QStringList>& filas) {
    filas.clear();
    filas.append(QStringList{QString(), QString(), QString(), QString()});
}

}  // namespace

// Adds a row and leaves those the question already has, so replacing a validation means calling
// BorrarValidacion first. The checks run before the insert, and each has its own code, so the
// caller can tell a wrong question from a wrong type.
int Preguntas::InsertarValidacion(int preid, int valid, const QString& valor1, const QString& valor2) {
    if (preid <= 0) {
        return kPreguntaNoValida;
    }
    // Only negative types stop here; 0 goes on and is accepted or refused by what valctipos holds.
    if (valid < 0) {
        return kValidacionNoValida;
    }
    if (Contar(CountQuestion(preid), QStringLiteral("c6m21q1")) == 0) {
        return kPreguntaNoExiste;
    }
    if (Contar(QStringLiteral("SELECT count(valid) As cuenta FROM valctipos WHERE valid= ") +
                   QString::number(valid),
               QStringLiteral("c6m21q2")) == 0) {
        return kValidacionNoValida;
    }
    // A valid e-mail address has no bounds.
    const bool sinValores = valid == 4;
    // For type 4 the values the caller sent are dropped, so bounds left in an editor from another
    // type are not stored with it.
    const QString primero = sinValores ? QString() : valor1;
    const QString segundo = sinValores ? QString() : valor2;
    // The escaping is applied last, to the encoded text, because that is what stands between the
    // quotes of the statement. In the other order a quote produced by the encoding would go in
    // unescaped.
    Ejecutar(QStringLiteral("INSERT INTO predvalidacionatributo(valid, preid, valor1, valor2) VALUES(") +
                 QString::number(valid) + QStringLiteral(", ") + QString::number(preid) +
                 QStringLiteral(", '") + AddSlashesLite(EncodingTexto(primero)) + QStringLiteral("', '") +
                 AddSlashesLite(EncodingTexto(segundo)) + QStringLiteral("')"),
             QStringLiteral("c6m21q3"));
    return ErrorDeConexion() ? kValidacionNoInsertada : 1;
}

// Removes all validations of the question, whatever their type. A question that had none also
// returns 1, since deleting no rows is not an error.
int Preguntas::BorrarValidacion(int preid) {
    if (preid <= 0) {
        return kPreguntaNoValida;
    }
    if (Contar(CountQuestion(preid), QStringLiteral("c6m13q1")) == 0) {
        return kPreguntaNoExiste;
    }
    Ejecutar(QStringLiteral("DELETE FROM predvalidacionatributo WHERE preid = ") + QString::number(preid),
             QStringLiteral("c6m13q2"));
    return ErrorDeConexion() ? kValidacionNoBorrada : 1;
}

// Success is 1, not a count. An unknown tipid and a type with no validations both give -1 and an
// empty list.
int Preguntas::ObtenerTiposValidacion(int tipid, QList<int>& tipos) {
    tipos.clear();
    auto rows = Seleccionar(QStringLiteral("SELECT valid FROM valctipospregunta WHERE tipid = ") +
                                QString::number(tipid) + QStringLiteral(" ORDER BY valid asc"),
                            QStringLiteral("c6m33q1"));
    if (!rows || rows->EndOfFile()) {
        return -1;
    }
    for (; !rows->EndOfFile(); rows->MoveNext()) {
        tipos.append(rows->Field(QStringLiteral("valid")).IntegerValue());
    }
    return 1;
}

// Whatever the result, the list holds at least one row of four texts, so a caller can read the
// first row without testing its size. The return code tells a blank row from a stored one.
int Preguntas::ObtenerDatosValidacion(int preid, QList<QStringList>& filas) {
    if (preid <= 0) {
        Reset(filas);
        return kPreguntaNoValida;
    }
    if (Contar(CountQuestion(preid), QStringLiteral("c6m27q1")) == 0) {
        Reset(filas);
        return kPreguntaNoExiste;
    }
    auto rows = Seleccionar(
        QStringLiteral("SELECT * FROM predvalidacionatributo WHERE preid= ") + QString::number(preid),
        QStringLiteral("c6m27q2"));
    // Set before the rows are tested, so the return for a question without validations already has
    // its blank row.
    Reset(filas);
    if (!rows || rows->EndOfFile()) {
        return kSinValidacion;
    }
    // Takes the blank row out again; otherwise the first stored validation would come second.
    filas.clear();
    for (; !rows->EndOfFile(); rows->MoveNext()) {
        // The order is fixed as type, question, first value, second value, and callers must read
        // the fields by that position.
        filas.append(QStringList{QString::number(rows->Field(QStringLiteral("valid")).Int64Value()),
                                 QString::number(rows->Field(QStringLiteral("preid")).Int64Value()),
                                 rows->Field(QStringLiteral("valor1")).StringValue(),
                                 rows->Field(QStringLiteral("valor2")).StringValue()});
    }
    return 1;
}
