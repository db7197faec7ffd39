// QuestionFileRows: the question table of an exported-questions file (a file of its own, not a
// survey document): the survey's question columns without the ids and the order, with the
// question's first validation beside them. A row is written from a question record and read back
// into one, every value of a file someone else may have written checked on the way in. The
// file's other tables, its layouts and their upgrades are the exchange's own
// (design/PreguntasExportadas).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "document/QuestionRecord.h"

class Database;
class FieldValue;

namespace QuestionFileRows {

// The table as a file of the current layout has it.
QString CreateTable();

// The validation a row carries; code -1 for none.
struct Validacion {
    int codigo = -1;
    QString valor1;
    QString valor2;
};

// One row. Without a validation a group's row stores 0 and a single question the empty text, as
// files have always held them. False when the file refused it.
bool Write(Database& file, const QuestionRecord& registro, const Validacion& validacion, bool fila);

// What a read row holds: the record (ids and order 0) and the validation, kept only for a required
// question.
struct Row {
    QuestionRecord registro;
    Validacion validacion;
};
// Every row in file order. False when the table lacks a column every layout has, holds no row or
// more than `maximo`, or a value is out of range; a layout without the later columns reads their
// defaults (no style, no message, the answers below the text, no validation).
bool Read(Database& file, int maximo, QList<Row>& rows);

// The lower-case names of the table's columns; none for a missing table.
QStringList ColumnNames(Database& file, const QString& table);
// An integer of the file within [minimo, maximo]: stored as an integer, or as a text of digits.
bool IntegerIn(const FieldValue& value, qint64 minimo, qint64 maximo, int& out);

}  // namespace QuestionFileRows
