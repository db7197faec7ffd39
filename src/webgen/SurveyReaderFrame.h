// SurveyReaderFrame: what the four survey readers (cEncuesta, cPaginas, cPreguntas, cRespuestas)
// share. A reader refers to the document window's open connection (it never opens, commits or
// closes it) and runs one statement per value inside the window's open transaction, so unsaved
// changes are read too. It keeps nothing between calls, not even a finished statement: a
// statement left open on the connection would block a later DROP TABLE there.
#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "common/platform/Exceptions.h"
#include "common/sql/Database.h"

class SurveyReaderFrame {
  public:
    // Raises RuntimeException "InvalidSQLiteParameter" without a connection.
    explicit SurveyReaderFrame(Database* database);
    virtual ~SurveyReaderFrame() = default;
    SurveyReaderFrame(const SurveyReaderFrame&) = delete;
    SurveyReaderFrame& operator=(const SurveyReaderFrame&) = delete;

    // The message of the readers' own failures.
    static QString kInvalidSQLiteParameter();

  protected:
    // Runs the statement; one the database refuses ends in Fallar(failure). Never null.
    std::unique_ptr<RecordSet> Consultar(const QString& sql, const QString& failure);
    // The column of the first row; a NULL field (the empty text, 0, false) when there is no row.
    FieldValue Leer(const QString& sql, const QString& column, const QString& failure);
    // How this reader reports a refused statement: RuntimeException with the failure text.
    [[noreturn]] virtual void Fallar(const QString& failure) const;
    // A read through the document's own readers (document/QuestionRecords.h and the table
    // classes), a refused statement reported as this reader reports its own.
    template <class Read>
    auto DelDocumento(Read&& read, const QString& failure) -> decltype(read()) {
        std::optional<decltype(read())> value;
        try {
            value = read();
        } catch (const DBStructureException&) {
            // Told below, once the failed statement's exception is done with.
        }
        if (!value) {
            Fallar(failure);
        }
        return *std::move(value);
    }

    // A number as it is written into a statement.
    static QString N(qint64 value) { return QString::number(value); }

    Database* DBSQLite;
};
