/*
 * Moves questions between the preddatos table of a questions file and question records with their
 * validation. Read first finds which columns the table has, then takes each row through LeerFila,
 * where the numbers must pass IntegerIn; one bad row refuses the whole table. Write goes the other
 * way, one INSERT per row, and needs the table that CreateTable describes. The column names
 * spelled out in these functions must change together.
 */
#include "document/QuestionFileRows.h"

#include <climits>

#include "common/sql/Database.h"
#include "common/sql/RecordSet.h"
#include "document/QuestionTypes.h"

namespace QuestionFileRows {

namespace {

// The later columns of the table that the file has.
struct Columnas {
    bool estilo = false;
    bool orientacion = false;
    bool mensaje = false;
    bool validacion = false;
};

// A missing required column refuses the file, while a missing later one only leaves its flag
// false. A missing table has no columns and so fails at the first required name.
bool LeerColumnas(Database& file, Columnas& opcionales) {
    const QStringList columnas = ColumnNames(file, QStringLiteral("preddatos"));
    for (const char* needed : {"nombre", "pregunta", "tipid", "atributo", "obligatorio"}) {
        if (!columnas.contains(QString::fromLatin1(needed))) {
            return false;
        }
    }
    opcionales.estilo = columnas.contains(QStringLiteral("estilo"));
    opcionales.orientacion = columnas.contains(QStringLiteral("orientacion"));
    opcionales.mensaje = columnas.contains(QStringLiteral("mensajevalidacion"));
    // The three validation columns count only together: a table with valid and valor1 but no
    // valor2 is read as one without validations, so LeerFila never asks for an absent column.
    opcionales.validacion = columnas.contains(QStringLiteral("valid")) &&
                            columnas.contains(QStringLiteral("valor1")) &&
                            columnas.contains(QStringLiteral("valor2"));
    return true;
}

// One row; false for a value out of range.
bool LeerFila(RecordSet& rows, const Columnas& columnas, Row& fila) {
    int obligatorio = 0;
    QuestionRecord& registro = fila.registro;
    registro.nombre = rows.Field(QStringLiteral("nombre")).StringValue();
    registro.pregunta = rows.Field(QStringLiteral("pregunta")).StringValue();
    QString atributo = rows.Field(QStringLiteral("atributo")).StringValue();
    registro.estilo = columnas.estilo ? rows.Field(QStringLiteral("estilo")).StringValue() : QString();
    registro.mensajeValidacion =
        columnas.mensaje ? rows.Field(QStringLiteral("mensajevalidacion")).StringValue() : QString();
    // The range 1 to 11 still lets 2 through, the text area that is never stored, so
    // EsTipoGuardado has to refuse it. tipid must be settled here, before EsSeleccion below uses
    // it.
    if (!IntegerIn(rows.Field(QStringLiteral("tipid")), QuestionTypes::Numero(QuestionTypes::Tipo::Abierta),
                   QuestionTypes::Numero(QuestionTypes::Tipo::Fecha), registro.tipid) ||
        !QuestionTypes::EsTipoGuardado(registro.tipid) ||
        !IntegerIn(rows.Field(QStringLiteral("obligatorio")), INT_MIN, INT_MAX, obligatorio)) {
        return false;
    }
    registro.orientacion = 1;
    if (columnas.orientacion &&
        !IntegerIn(rows.Field(QStringLiteral("orientacion")), 1, 1000, registro.orientacion)) {
        return false;
    }
    registro.obligatorio = obligatorio == 1;
    // A choice's setting another program wrote takes the editors' form as it comes in.
    if (QuestionTypes::EsSeleccion(registro.tipid)) {
        atributo = QuestionAttribute::Parse(atributo).NormalizedChoice();
    }
    registro.atributo = QuestionAttribute::Parse(atributo);
    // Only a required question keeps the validation its row carries.
    if (registro.obligatorio && columnas.validacion) {
        const FieldValue valid = rows.Field(QStringLiteral("valid"));
        // NULL or blanks mean no validation and leave codigo at -1, whereas a stored 0 is a code
        // and reads back as 0. Any other text that is no integer refuses the row.
        const bool vacio = valid.IsNull() || valid.StringValue().trimmed().isEmpty();
        if (!vacio && !IntegerIn(valid, 0, 1000, fila.validacion.codigo)) {
            return false;
        }
        if (!vacio) {
            fila.validacion.valor1 = rows.Field(QStringLiteral("valor1")).StringValue();
            fila.validacion.valor2 = rows.Field(QStringLiteral("valor2")).StringValue();
        }
    }
    return true;
}

}  // namespace

QString CreateTable() {
    return QStringLiteral(
        "CREATE TABLE preddatos(nombre text,pregunta text,tipid integer,atributo text,obligatorio integer, "
        "orientacion integer, mensajevalidacion text, valid integer, valor1 text, valor2 text, estilo text)");
}

bool Write(Database& file, const QuestionRecord& registro, const Validacion& validacion, bool fila) {
    // Code 0 counts as a validation and is stored with its two values; only a negative code, such
    // as the default -1, is none.
    const bool conValidacion = validacion.codigo >= 0;
    const QVariant valid = conValidacion ? QVariant(validacion.codigo)
                           : fila        ? QVariant(0)
                                         : QVariant(QString(""));
    return file.Execute(
        QStringLiteral("INSERT INTO preddatos(nombre, pregunta, tipid, atributo, obligatorio, "
                       "orientacion, mensajevalidacion, valid, valor1, valor2, estilo) "
                       "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {registro.nombre, registro.pregunta, registro.tipid, registro.atributo.Stored(),
         registro.obligatorio ? 1 : 0, registro.orientacion, registro.mensajeValidacion, valid,
         conValidacion ? validacion.valor1 : QString(""), conValidacion ? validacion.valor2 : QString(""),
         registro.estilo});
}

bool Read(Database& file, int maximo, QList<Row>& filas) {
    Columnas columnas;
    if (!LeerColumnas(file, columnas)) {
        return false;
    }
    // Rows gather here first, so filas keeps its former content whenever false is returned.
    QList<Row> leidas;
    auto rows = file.Select(QStringLiteral("SELECT * FROM preddatos ORDER BY rowid"));
    for (; rows && !rows->EndOfFile(); rows->MoveNext()) {
        // Tested before the row is read: with maximo 2, two rows pass and a third refuses the
        // file.
        if (leidas.size() >= maximo) {
            return false;
        }
        Row fila;
        if (!LeerFila(*rows, columnas, fila)) {
            return false;
        }
        leidas.append(fila);
    }
    if (!rows || leidas.isEmpty()) {
        return false;
    }
    filas = leidas;
    return true;
}

QStringList ColumnNames(Database& file, const QString& table) {
    QStringList columnas;
    for (auto rows = file.Select(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
         rows && !rows->EndOfFile(); rows->MoveNext()) {
        columnas << rows->Column(0).StringValue().toLower();
    }
    return columnas;
}

bool IntegerIn(const FieldValue& value, qint64 minimo, qint64 maximo, int& out) {
    const QVariant& raw = value.Value();
    bool ok = false;
    qint64 number = 0;
    // Only integers and texts are taken; a real such as 3.5 leaves ok false. The text " 12 " gives
    // 12, while "12a" and the empty text fail.
    if (raw.typeId() == QMetaType::LongLong) {
        number = raw.toLongLong();
        ok = true;
    } else if (raw.typeId() == QMetaType::QString) {
        number = raw.toString().trimmed().toLongLong(&ok);
    }
    // out is written only after this test, so a refused value leaves the caller's variable as it
    // was. The limits must lie within int for the cast to keep the number.
    if (!ok || number < minimo || number > maximo) {
        return false;
    }
    out = static_cast<int>(number);
    return true;
}

}  // namespace QuestionFileRows
