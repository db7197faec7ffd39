// QuestionRecords: the one reader of question rows (preddatos) as QuestionRecord values: one
// question by id, a page's questions in display order, a group's rows in grid order, each read in
// one statement. Each kind of read is prepared on its first use and reused for the reader's
// lifetime, for paths that read many (the outline, the page picture); a reader lives as long as
// one task, since a statement must not outlive it (see common/sql/Statement.h).
#pragma once

#include <QList>
#include <memory>
#include <optional>

#include "document/QuestionRecord.h"

class Database;
class RecordSet;
class Statement;

class QuestionRecords {
  public:
    explicit QuestionRecords(Database* db);
    ~QuestionRecords();
    QuestionRecords(const QuestionRecords&) = delete;
    QuestionRecords& operator=(const QuestionRecords&) = delete;

    // None for an id of 0 or less or one no question has.
    std::optional<QuestionRecord> One(int preid);
    // In display order, that of Preguntas::ObtenerPreguntaID.
    QList<QuestionRecord> OfPage(int pagid);
    // In the order the rows are stored (that of the page index), for the generated texts that
    // have always listed a page's questions so.
    QList<QuestionRecord> OfPageAsStored(int pagid);
    // The rows linked to the group, by their order (equal orders by id), once per link; a link
    // whose question is gone gives none.
    QList<QuestionRecord> OfGroup(int matid);
    bool PageHasQuestions(int pagid);

    // For a reader that joins other tables to the row: the select list of a record's columns
    // ("SELECT preddatos.preid, ..."), to which it adds its own, and the record in a row of it.
    static QString Columns();
    static QuestionRecord FromRow(const RecordSet& row);

  private:
    Statement& Prepared(std::unique_ptr<Statement>& statement, const char* where, const char* code);

    Database* db_;
    std::unique_ptr<Statement> one_;
    std::unique_ptr<Statement> page_;
    std::unique_ptr<Statement> stored_;
    std::unique_ptr<Statement> group_;
    std::unique_ptr<Statement> anyOnPage_;
};
