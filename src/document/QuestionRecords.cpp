/*
 * Runs the SELECTs that turn preddatos rows into QuestionRecord values. One column list, kColumns,
 * serves the record queries and Build reads it by position, so the two must change together. The
 * reads by question, page or group get their statement from Prepared and hand it to AllOf, which
 * binds the id and collects the rows; FromRow serves queries built elsewhere on Columns.
 */
#include "document/QuestionRecords.h"

#include "common/sql/RecordSet.h"
#include "common/sql/Statement.h"

namespace {

// The columns of a record, in the order Build reads them.
constexpr const char* kColumns =
    "SELECT preddatos.preid, preddatos.pagid, preddatos.nombre, preddatos.pregunta, preddatos.estilo, "
    "preddatos.tipid, preddatos.atributo, preddatos.obligatorio, preddatos.orden, preddatos.orientacion, "
    "preddatos.mensajevalidacion";

// A record from the row's first columns, each read as the table classes read a field
// (common/sql/RecordSet.h): NULL is empty, 0 or false.
template <class Column>
QuestionRecord Build(Column column) {
    // The callable handed in hides whether the row comes from a Statement or a RecordSet. A column
    // inserted in the middle of kColumns shifts every index after it.
    QuestionRecord record;
    record.preid = column(0).IntegerValue();
    record.pagid = column(1).IntegerValue();
    record.nombre = column(2).StringValue();
    record.pregunta = column(3).StringValue();
    record.estilo = column(4).StringValue();
    record.tipid = column(5).IntegerValue();
    record.atributo = QuestionAttribute::Parse(column(6).StringValue());
    // Required only when it holds 1, as the question readers have always read it.
    record.obligatorio = column(7).IntegerValue() == 1;
    record.orden = column(8).IntegerValue();
    record.orientacion = column(9).IntegerValue();
    record.mensajeValidacion = column(10).StringValue();
    return record;
}

QuestionRecord RecordOf(const Statement& row) {
    return Build([&row](int column) { return FieldValue(row.Value(column)); });
}

QList<QuestionRecord> AllOf(Statement& statement, int id) {
    QList<QuestionRecord> records;
    // SQLite refuses a new binding on a statement that was stepped and not reset, so a reused one
    // is reset first. The reset at the end keeps it from holding its read open.
    statement.Reset();
    statement.BindInt64(1, id);
    while (statement.Step()) {
        records.append(RecordOf(statement));
    }
    statement.Reset();
    return records;
}

}  // namespace

QString QuestionRecords::Columns() {
    return QLatin1String(kColumns);
}

QuestionRecord QuestionRecords::FromRow(const RecordSet& row) {
    // The query must begin with Columns(), since the fields are taken by position 0 to 10; a
    // reader's own columns start at 11.
    return Build([&row](int column) { return row.Column(column); });
}

QuestionRecords::QuestionRecords(Database* db) : db_(db) {}

QuestionRecords::~QuestionRecords() = default;

Statement& QuestionRecords::Prepared(std::unique_ptr<Statement>& statement, const char* where,
                                     const char* code) {
    // where and code count only on the first call for a slot, so each slot must belong to one
    // query text.
    if (!statement) {
        statement = std::make_unique<Statement>(
            db_, QLatin1String(kColumns) + QStringLiteral(" FROM preddatos ") + QLatin1String(where),
            QLatin1String(code));
    }
    return *statement;
}

std::optional<QuestionRecord> QuestionRecords::One(int preid) {
    if (preid <= 0) {
        return std::nullopt;
    }
    QList<QuestionRecord> records = AllOf(Prepared(one_, "WHERE preid = ?1", "c6m92q1"), preid);
    if (records.isEmpty()) {
        return std::nullopt;
    }
    return records.first();
}

QList<QuestionRecord> QuestionRecords::OfPage(int pagid) {
    // The order of Preguntas::ObtenerPreguntaID, so that a page's records come in the order its ids
    // always came.
    return AllOf(Prepared(page_, "WHERE pagid = ?1 ORDER BY orden asc", "c6m92q2"), pagid);
}

QList<QuestionRecord> QuestionRecords::OfPageAsStored(int pagid) {
    return AllOf(Prepared(stored_, "WHERE pagid = ?1 ORDER BY rowid", "c6m92q5"), pagid);
}

QList<QuestionRecord> QuestionRecords::OfGroup(int matid) {
    // The text is put after FROM preddatos, hence the leading comma that joins predmatriz. Both
    // tables have a preid, which the table names in kColumns keep apart.
    return AllOf(Prepared(group_,
                          ", predmatriz WHERE predmatriz.preid = preddatos.preid AND predmatriz.matid = ?1 "
                          "ORDER BY preddatos.orden, preddatos.preid",
                          "c6m92q3"),
                 matid);
}

bool QuestionRecords::PageHasQuestions(int pagid) {
    if (!anyOnPage_) {
        anyOnPage_ = std::make_unique<Statement>(
            db_, QStringLiteral("SELECT EXISTS (SELECT 1 FROM preddatos WHERE pagid = ?1)"),
            QStringLiteral("c6m92q4"));
    }
    anyOnPage_->Reset();
    anyOnPage_->BindInt64(1, pagid);
    // EXISTS yields a single row holding 0 or 1; a Step that gives no row counts as a page without
    // questions.
    const bool any = anyOnPage_->Step() && anyOnPage_->Int64(0) != 0;
    anyOnPage_->Reset();
    return any;
}
