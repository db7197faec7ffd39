/*
 * Runs a reader's statements and turns a refused one into an exception: Leer goes through
 * Consultar, which hands a failure to Fallar, where a derived reader may raise its own.
 */
#include "webgen/SurveyReaderFrame.h"

#include "common/platform/Exceptions.h"

SurveyReaderFrame::SurveyReaderFrame(Database* database) : DBSQLite(database) {
    if (database == nullptr) {
        throw RuntimeException(kInvalidSQLiteParameter());
    }
}

QString SurveyReaderFrame::kInvalidSQLiteParameter() {
    return QStringLiteral("InvalidSQLiteParameter");
}

std::unique_ptr<RecordSet> SurveyReaderFrame::Consultar(const QString& sql, const QString& failure) {
    std::unique_ptr<RecordSet> rows = DBSQLite->Select(sql);
    if (!rows) {
        // Fallar does not return, so rows is never null below; an override must throw as well.
        Fallar(failure);
    }
    return rows;
}

FieldValue SurveyReaderFrame::Leer(const QString& sql, const QString& column, const QString& failure) {
    const std::unique_ptr<RecordSet> rows = Consultar(sql, failure);
    return rows->EndOfFile() ? FieldValue() : rows->Field(column);
}

void SurveyReaderFrame::Fallar(const QString& failure) const {
    throw RuntimeException(failure);
}
