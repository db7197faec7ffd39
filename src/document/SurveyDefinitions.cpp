#include "document/SurveyDefinitions.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

#include "common/platform/Exceptions.h"
#include "common/platform/PlatformServices.h"
#include "common/sql/Database.h"
#include "common/sql/QueryHelpers.h"
#include "common/sql/SchemaStatement.h"
#include "document/Filtros.h"
#include "document/InvitacionesParametros.h"
#include "document/Respuestas.h"
#include "document/SurveyIndices.h"
#include "document/SurveySchema.h"

namespace SurveyDefinitions {

namespace {

using SchemaStatement::Part;
using SchemaStatement::Table;

// The filter whose tables the expectation is read from. Its id stands in a filter's names
// ("ovanswers_7"); in the expectation it becomes "#", so that one entry stands for every filter.
constexpr int kSampleFilter = 987654321;
const QString kFilterMark = QStringLiteral("_#");

// A written text quoted in a message: a statement is longer than a name.
constexpr qsizetype kLongestWritten = 100;

struct Model {
    // By name, or by a filter's name with its id as "#": each layout the program makes it in.
    QHash<QString, QList<Table>> tables;
    QHash<QString, SchemaStatement::Index> indices;
    // The names of the indices every document of the structure has, in creation order.
    QStringList fixedIndices;
    // The words of every constraint and table option the program writes.
    QSet<QString> constraintWords;
    // As SQLite reports each layout's columns: by column, its type, NOT NULL, default, key.
    QHash<QString, QList<QHash<QString, QString>>> columnsRead;
};

using SchemaStatement::AsciiLower;
using SchemaStatement::CanonicalText;

// The table's columns as SQLite itself reads its statement, beside the statement's own reading:
// whatever the statement's reading could take for another (a character SQLite holds part of a
// word) shows here as another type, key or default. SQLite reports a type and a default as they
// were written, so both compare in the statement reader's canonical form, where spacing and the
// letter case of bare words do not count.
QHash<QString, QString> ColumnsRead(Database* db, const QString& table) {
    QHash<QString, QString> columns;
    const std::unique_ptr<RecordSet> rows =
        db->Select(QStringLiteral("PRAGMA table_xinfo(%1)").arg(QueryHelpers::QuotedIdentifier(table)));
    for (; rows && !rows->EndOfFile(); rows->MoveNext()) {
        columns.insert(AsciiLower(rows->Field(QStringLiteral("name")).StringValue()),
                       QStringList{CanonicalText(rows->Field(QStringLiteral("type")).StringValue()),
                                   rows->Field(QStringLiteral("notnull")).StringValue(),
                                   CanonicalText(rows->Field(QStringLiteral("dflt_value")).StringValue()),
                                   rows->Field(QStringLiteral("pk")).StringValue(),
                                   rows->Field(QStringLiteral("hidden")).StringValue()}
                           .join(QChar(0x1f)));
    }
    return columns;
}

// A filter's object name with its id as "#" (the id in *filid), or the name as it is.
QString KeyOf(const QString& name, qint64* filid = nullptr) {
    static const QRegularExpression id(QStringLiteral("_(\\d+)(?=_|$)"));
    const QRegularExpressionMatch match = id.match(name);
    if (!match.hasMatch()) {
        return name;
    }
    if (filid != nullptr) {
        *filid = match.captured(1).toLongLong();
    }
    return name.left(match.capturedStart()) + kFilterMark + name.mid(match.capturedEnd());
}

struct CatalogueRow {
    QString type;
    QString name;
    QString table;
    QString sql;
    bool hasSql = false;
};

QList<CatalogueRow> Catalogue(Database* db) {
    const std::unique_ptr<RecordSet> rows = db->Select(
        QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master WHERE type IN ('table', "
                       "'index') ORDER BY rowid"));
    if (!rows) {
        throw RuntimeException(QStringLiteral("the catalogue could not be read: ") + db->ErrorMessage());
    }
    QList<CatalogueRow> catalogue;
    for (; !rows->EndOfFile(); rows->MoveNext()) {
        CatalogueRow row;
        row.type = rows->Field(QStringLiteral("type")).StringValue();
        row.name = rows->Field(QStringLiteral("name")).StringValue();
        row.table = rows->Field(QStringLiteral("tbl_name")).StringValue();
        row.hasSql = !rows->Field(QStringLiteral("sql")).Value().isNull();
        row.sql = rows->Field(QStringLiteral("sql")).StringValue();
        catalogue << row;
    }
    return catalogue;
}

void Run(Database& db, const QString& sql, const SqlParams& params = {}) {
    if (!db.Execute(sql, params)) {
        throw RuntimeException(QStringLiteral("the program's own tables could not be made: ") +
                               db.ErrorMessage());
    }
}

// The program's table-making code on an empty database: what it leaves there is what it makes.
Model Build() {
    Database scratch;
    if (!scratch.Connect(QStringLiteral(":memory:"), Database::OpenMode::Create)) {
        throw RuntimeException(QStringLiteral("no database in memory: ") + scratch.ErrorMessage());
    }
    for (const SurveyTableStatement& table : SurveySchema::Tables()) {
        Run(scratch, QString::fromLatin1(table.sql));
    }
    for (const SurveyIndexStatement& index : SurveyIndices::FixedIndices()) {
        Run(scratch, QString::fromLatin1(index.sql));
    }
    Respuestas(&scratch).LlenarResumenRespuesta();
    Run(scratch, QStringLiteral("INSERT INTO filddatos (filid, nombre) VALUES (?, 'all')"), {kSampleFilter});
    Filtros(&scratch).LlenarResumenRespuesta(kSampleFilter);
    InvitacionesParametros invitations(&scratch);
    invitations.AnotarRecordatorio(QStringLiteral("someone@example.org"));
    invitations.AnotarCorreoIncierto(QStringLiteral("someone@example.org"));

    Model model;
    const QString sample = QStringLiteral("_") + QString::number(kSampleFilter);
    const auto keyOf = [&sample](const QString& name) {
        return QString(name.toLower()).replace(sample, kFilterMark);
    };
    for (const CatalogueRow& row : Catalogue(&scratch)) {
        if (row.type == QLatin1String("table")) {
            const Table table = SchemaStatement::ReadTable(row.sql);
            for (const Part& part : table.columns + table.constraints) {
                for (const QString& word : SchemaStatement::ConstraintWords(part)) {
                    model.constraintWords.insert(word);
                }
            }
            for (const QString& word : table.options.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                model.constraintWords.insert(word);
            }
            model.tables[keyOf(row.name)] << table;
            model.columnsRead[keyOf(row.name)] << ColumnsRead(&scratch, row.name);
        } else if (row.hasSql) {
            SchemaStatement::Index index = SchemaStatement::ReadIndex(row.sql);
            index.table = keyOf(index.table);
            if (!keyOf(row.name).contains(kFilterMark)) {
                model.fixedIndices << row.name.toLower();
            }
            model.indices.insert(keyOf(row.name), index);
        }
    }
    // The upgrade steps made each filter's tables in the layout of the survey's own (structure 1025
    // the answers, 1033 the counts), and a filter keeps it until its next run.
    for (auto it = model.tables.begin(); it != model.tables.end(); ++it) {
        if (it.key().endsWith(kFilterMark)) {
            const QString own = it.key().chopped(kFilterMark.size());
            if (model.tables.contains(own)) {
                it.value() << model.tables.value(own);
                model.columnsRead[it.key()] << model.columnsRead.value(own);
            }
        }
    }
    return model;
}

const Model& TheModel() {
    static const Model model = Build();
    return model;
}

// Whether the document's table is laid out as the program lays that table out. A table of the
// structure may lack columns (the completeness check names them); a filter's may not.
bool SameLayout(const Table& found, const Table& made, bool mayLackColumns) {
    if (found.options != made.options) {
        return false;
    }
    QStringList foundConstraints;
    QStringList madeConstraints;
    for (const Part& part : found.constraints) {
        foundConstraints << part.canonical;
    }
    for (const Part& part : made.constraints) {
        madeConstraints << part.canonical;
    }
    std::sort(foundConstraints.begin(), foundConstraints.end());
    std::sort(madeConstraints.begin(), madeConstraints.end());
    if (foundConstraints != madeConstraints) {
        return false;
    }
    if (!mayLackColumns) {
        return found.columns == made.columns;
    }
    // The found columns in the made ones' order, none of another kind.
    qsizetype next = 0;
    for (const Part& column : found.columns) {
        while (next < made.columns.size() && !(made.columns.at(next) == column)) {
            ++next;
        }
        if (next == made.columns.size()) {
            return false;
        }
        ++next;
    }
    return true;
}

const Part* ColumnNamed(const Table& table, const QString& column) {
    for (const Part& part : table.columns) {
        if (part.column == column) {
            return &part;
        }
    }
    return nullptr;
}

// The texts that name a difference; `shown` the table's name as ShownName gives it.
QString ColumnIn(const Part& column, const QString& shown) {
    return LocalText("SurveyDefinitions.kColumnaAjena", "column %1 in table %2")
        .arg(SurveySchema::ShownName(column.written, kLongestWritten), shown);
}
QString ColumnAs(const Part& column, const QString& shown) {
    return LocalText("SurveyDefinitions.kColumnaDistinta", "column %1 of table %2 as %3")
        .arg(SurveySchema::ShownName(column.column), shown,
             SurveySchema::ShownName(column.written, kLongestWritten));
}
QString ConstraintIn(const Part& constraint, const QString& shown) {
    return LocalText("SurveyDefinitions.kRestriccionAjena", "%1 in table %2")
        .arg(SurveySchema::ShownName(constraint.written, kLongestWritten), shown);
}
QString DeclaredAs(const QString& options, const QString& shown) {
    return LocalText("SurveyDefinitions.kOpciones", "table %1 declared %2")
        .arg(shown, SurveySchema::ShownName(options));
}
QString Without(const QString& what, const QString& shown) {
    return LocalText("SurveyDefinitions.kSin", "table %1 without %2").arg(shown, what);
}

// Each way in which the document's table differs from the program's first layout of it.
void NameTableDifferences(const QString& shown, const Table& found, const Table& made, bool mayLackColumns,
                          QStringList* differences) {
    using SurveySchema::ShownName;
    const qsizetype before = differences->size();
    if (found.options != made.options) {
        differences->append(found.options.isEmpty() ? Without(ShownName(made.options), shown)
                                                    : DeclaredAs(found.options, shown));
    }
    for (const Part& column : found.columns) {
        const Part* own = ColumnNamed(made, column.column);
        if (own == nullptr) {
            differences->append(ColumnIn(column, shown));
        } else if (!(*own == column)) {
            differences->append(ColumnAs(column, shown));
        }
    }
    if (!mayLackColumns) {
        for (const Part& column : made.columns) {
            if (ColumnNamed(found, column.column) == nullptr) {
                differences->append(Without(
                    LocalText("SurveyDefinitions.kSuColumna", "its column %1").arg(ShownName(column.column)),
                    shown));
            }
        }
    }
    for (const Part& constraint : found.constraints) {
        if (!made.constraints.contains(constraint)) {
            differences->append(ConstraintIn(constraint, shown));
        }
    }
    for (const Part& constraint : made.constraints) {
        if (!found.constraints.contains(constraint)) {
            differences->append(Without(ShownName(constraint.written, kLongestWritten), shown));
        }
    }
    if (differences->size() == before) {
        differences->append(
            LocalText("SurveyDefinitions.kOrdenColumnas", "table %1 with its columns in another order")
                .arg(shown));
    }
}

// Each column that SQLite reads otherwise than it reads the program's own in every layout of
// the table, though the statements read alike.
void NameColumnsReadOtherwise(Database* db, const QString& table, const Table& found,
                              const QList<QHash<QString, QString>>& layouts, QStringList* differences) {
    const QHash<QString, QString> read = ColumnsRead(db, table);
    const auto agrees = [&read](const QHash<QString, QString>& layout) {
        for (auto it = read.cbegin(); it != read.cend(); ++it) {
            if (layout.contains(it.key()) && layout.value(it.key()) != it.value()) {
                return false;
            }
        }
        return true;
    };
    if (layouts.isEmpty() || std::any_of(layouts.begin(), layouts.end(), agrees)) {
        return;
    }
    for (const Part& column : found.columns) {
        const QString name = AsciiLower(column.column);
        if (layouts.first().contains(name) && layouts.first().value(name) != read.value(name)) {
            differences->append(ColumnAs(column, SurveySchema::ShownName(table)));
        }
    }
}

QStringList Statistics(const QList<CatalogueRow>& catalogue) {
    QStringList found;
    for (const CatalogueRow& row : catalogue) {
        if (row.type == QLatin1String("table") &&
            row.name.startsWith(QLatin1String("sqlite_stat"), Qt::CaseInsensitive)) {
            found << LocalText("SurveyDefinitions.kEstadisticas", "planner statistics %1")
                         .arg(SurveySchema::ShownName(row.name));
        }
    }
    return found;
}

// The text SQLite keeps in its catalogue for one of the schema builder's statements: the
// statement as written, without the IF NOT EXISTS before the object's name. (A statement written
// in other words than SQLite's own, "create table", would only never match.)
QString CatalogueText(const char* statement) {
    QString sql = QString::fromLatin1(statement);
    static const QLatin1String kIfNotExists(" IF NOT EXISTS");
    if (const qsizetype at = sql.indexOf(kIfNotExists); at >= 0 && at < sql.indexOf(QLatin1Char('('))) {
        sql.remove(at, kIfNotExists.size());
    }
    return sql;
}

// The schema builder's tables and indices by name, as the catalogue of a new document holds them.
const QHash<QString, QString>& BuiltTexts() {
    static const QHash<QString, QString> texts = [] {
        QHash<QString, QString> built;
        const QStringList names = SurveySchema::TableNames();
        const std::span<const SurveyTableStatement> tables = SurveySchema::Tables();
        for (std::size_t i = 0; i < tables.size(); ++i) {
            built.insert(names.at(static_cast<qsizetype>(i)), CatalogueText(tables[i].sql));
        }
        for (const SurveyIndexStatement& index : SurveyIndices::FixedIndices()) {
            built.insert(QString::fromLatin1(index.name), CatalogueText(index.sql));
        }
        return built;
    }();
    return texts;
}

// What SQLite makes by itself beside the program's tables: the index of a table's constraint,
// which has no statement and is told by its table's, the counter of AUTOINCREMENT, and the planner
// statistics, which Statistics names. Any other object under SQLite's reserved prefix was written
// into the catalogue by someone else (with writable_schema) and is judged as any index is: an
// index with a statement under "sqlite_autoindex_…" drops or slows the program's inserts all the
// same.
bool MadeBySqlite(const CatalogueRow& row) {
    if (row.type == QLatin1String("index")) {
        return !row.hasSql;
    }
    return row.name.compare(QLatin1String("sqlite_sequence"), Qt::CaseInsensitive) == 0 ||
           row.name.startsWith(QLatin1String("sqlite_stat"), Qt::CaseInsensitive);
}

// Whether every table and index of the catalogue is one of the schema builder's, word for word,
// and each of its indices stands beside its table: such a document is made as the program makes
// it, and the program's own tables need not be made to tell (a filter's tables, the reminders or
// anything else send the catalogue to the full comparison).
bool AsTheSchemaBuilderMadeIt(const QList<CatalogueRow>& catalogue) {
    const QHash<QString, QString>& built = BuiltTexts();
    QSet<QString> present;
    for (const CatalogueRow& row : catalogue) {
        if (MadeBySqlite(row)) {
            continue;
        }
        const auto own = built.constFind(row.name);
        if (!row.hasSql || own == built.cend() || *own != row.sql) {
            return false;
        }
        present.insert(row.name);
    }
    for (const SurveyIndexStatement& index : SurveyIndices::FixedIndices()) {
        if (present.contains(QString::fromLatin1(index.table)) &&
            !present.contains(QString::fromLatin1(index.name))) {
            return false;
        }
    }
    return true;
}

QString TableNotRead(const QString& shown) {
    return LocalText("SurveyDefinitions.kTablaIlegible", "table %1 in a form that cannot be read").arg(shown);
}

// What makes SQLite leave a row out of an insert into one table, gathered step by step: the keys
// and unique indices, the NOT NULL columns and the row id key, the CHECK constraints.
class RowRefusalReader {
  public:
    RowRefusalReader(Database* db, const QString& table, bool withOwnKeys)
        : db_(db),
          table_(table),
          shown_(SurveySchema::ShownName(table)),
          withOwnKeys_(withOwnKeys),
          model_(TheModel()),
          made_(model_.tables.value(KeyOf(table.toLower()))),
          catalogue_(Catalogue(db)) {
        for (const CatalogueRow& row : catalogue_) {
            statements_.insert(row.name.toLower(), row.sql);
        }
    }

    // The unique indices SQLite reads for the table: the program's own, the key's, and those of
    // UNIQUE constraints.
    void UniqueIndices() {
        for (auto rows = Read(QStringLiteral("PRAGMA index_list(%1)").arg(Quoted(table_)));
             !rows->EndOfFile(); rows->MoveNext()) {
            if (rows->Field(QStringLiteral("unique")).IntegerValue() != 1) {
                continue;
            }
            const QString index = rows->Field(QStringLiteral("name")).StringValue();
            const QString origin = rows->Field(QStringLiteral("origin")).StringValue();
            keyIndex_ = keyIndex_ || origin == QLatin1String("pk");
            if (origin == QLatin1String("c")) {
                CreatedIndex(index);
            } else if (origin == QLatin1String("pk")) {
                KeyColumns(ColumnsOf(index));
            } else {
                ownOnly_ = false;
                keys_ << LocalText("SurveyDefinitions.kRestriccionUnica",
                                   "the UNIQUE constraint (%1) of table %2")
                             .arg(ColumnsOf(index), shown_);
            }
        }
    }

    // The columns that take no empty value, and a key without an index of its own: the table's
    // row id.
    void Columns() {
        QStringList rowKey;
        for (auto rows = Read(QStringLiteral("PRAGMA table_xinfo(%1)").arg(Quoted(table_)));
             !rows->EndOfFile(); rows->MoveNext()) {
            const QString column = rows->Field(QStringLiteral("name")).StringValue();
            if (rows->Field(QStringLiteral("pk")).IntegerValue() > 0) {
                rowKey << column;
            }
            if (rows->Field(QStringLiteral("notnull")).IntegerValue() != 0) {
                others_ << LocalText("SurveyDefinitions.kNoNulo",
                                     "column %1 of table %2, which takes no empty value")
                               .arg(SurveySchema::ShownName(column), shown_);
            }
        }
        if (rowKey.size() == 1 && !keyIndex_) {
            KeyColumns(rowKey.first());
        }
    }

    // The CHECK constraints of the table's statement, on its columns and of its own.
    void Checks() {
        for (const CatalogueRow& row : catalogue_) {
            if (row.type != QLatin1String("table") || row.name.compare(table_, Qt::CaseInsensitive) != 0) {
                continue;
            }
            const Table found = SchemaStatement::ReadTable(row.sql);
            for (const Part& part : found.columns + found.constraints) {
                if (SchemaStatement::ConstraintWords(part).contains(QLatin1String("check"))) {
                    others_ << ConstraintIn(part, shown_);
                }
            }
        }
    }

    // The keys in a fixed order, then the rest as found.
    QStringList Found(bool* keysOnly) {
        std::sort(keys_.begin(), keys_.end());
        if (keysOnly != nullptr) {
            *keysOnly = ownOnly_ && others_.isEmpty();
        }
        return keys_ + others_;
    }

  private:
    static QString Quoted(const QString& name) { return QueryHelpers::QuotedIdentifier(name); }

    std::unique_ptr<RecordSet> Read(const QString& sql) const {
        std::unique_ptr<RecordSet> rows = db_->Select(sql);
        if (!rows) {
            throw RuntimeException(QStringLiteral("the table's definitions could not be read: ") +
                                   db_->ErrorMessage());
        }
        return rows;
    }

    QString ColumnsOf(const QString& index) const {
        QStringList columns;
        for (auto rows = Read(QStringLiteral("PRAGMA index_info(%1)").arg(Quoted(index))); !rows->EndOfFile();
             rows->MoveNext()) {
            columns << rows->Field(QStringLiteral("name")).StringValue();
        }
        return columns.join(QStringLiteral(", "));
    }

    // Whether the key is one the program makes itself, which refuses only a row that repeats one
    // held.
    bool OwnKey(const QString& column) const {
        return std::any_of(made_.begin(), made_.end(), [&column](const Table& layout) {
            const Part* own = ColumnNamed(layout, column.toLower());
            return own != nullptr &&
                   SchemaStatement::ConstraintWords(*own).contains(QLatin1String("primary"));
        });
    }

    // An index made by a CREATE INDEX statement: the program's own when the program makes one so.
    void CreatedIndex(const QString& index) {
        const auto own = model_.indices.constFind(KeyOf(index.toLower()));
        SchemaStatement::Index found = SchemaStatement::ReadIndex(statements_.value(index.toLower()));
        found.table = KeyOf(found.table);
        const bool programs = own != model_.indices.cend() && own->unique && found.read &&
                              found.table == own->table && found.columns == own->columns;
        ownOnly_ = ownOnly_ && programs;
        if (programs && !withOwnKeys_) {
            return;
        }
        keys_ << LocalText("SurveyDefinitions.kIndiceUnico", "the unique index %1 on table %2 (%3)")
                     .arg(SurveySchema::ShownName(index), shown_, ColumnsOf(index));
    }

    void KeyColumns(const QString& columns) {
        const bool own = OwnKey(columns);
        ownOnly_ = ownOnly_ && own;
        if (own && !withOwnKeys_) {
            return;
        }
        keys_ << LocalText("SurveyDefinitions.kClave", "the key (%1) of table %2").arg(columns, shown_);
    }

    Database* db_;
    const QString table_;
    const QString shown_;
    const bool withOwnKeys_;
    const Model& model_;
    const QList<Table> made_;
    const QList<CatalogueRow> catalogue_;
    QHash<QString, QString> statements_;
    QStringList keys_;
    QStringList others_;
    bool ownOnly_ = true;
    bool keyIndex_ = false;
};

}  // namespace

QString kErrorDefinicionesAjenas() {
    return LocalText("SurveyDefinitions.kErrorDefinicionesAjenas",
                     "Error: This file was not opened. It holds definitions that %1 never makes in a "
                     "survey: %2. They can change what the survey stores, shows and exports, so the file "
                     "is refused; nothing in the file was changed. Ask whoever gave you the file for a "
                     "copy made by %1.");
}

QString Refusal(const QStringList& differences) {
    return kErrorDefinicionesAjenas().arg(Platform::ProductName(), SurveySchema::Listed(differences));
}

QStringList Differences(Database* db) {
    using SurveySchema::ShownName;
    const QList<CatalogueRow> catalogue = Catalogue(db);
    QStringList differences = Statistics(catalogue);
    if (AsTheSchemaBuilderMadeIt(catalogue)) {
        return differences;
    }
    const Model& model = TheModel();
    QSet<QString> tables;
    QSet<QString> indices;
    for (const CatalogueRow& row : catalogue) {
        const QString name = row.name.toLower();
        if (row.type == QLatin1String("table")) {
            tables.insert(name);
            const QString key = KeyOf(name);
            if (QueryHelpers::IsInternalName(name) || !model.tables.contains(key)) {
                continue;
            }
            const QList<Table> made = model.tables.value(key);
            const Table found = SchemaStatement::ReadTable(row.sql);
            const bool mayLack = !key.contains(kFilterMark);
            if (!found.read) {
                differences << TableNotRead(ShownName(row.name));
            } else if (std::none_of(made.begin(), made.end(), [&](const Table& layout) {
                           return SameLayout(found, layout, mayLack);
                       })) {
                NameTableDifferences(ShownName(row.name), found, made.first(), mayLack, &differences);
            } else {
                NameColumnsReadOtherwise(db, row.name, found, model.columnsRead.value(key), &differences);
            }
            continue;
        }
        // SQLite's own indices of a table's constraints are told by the table's definition.
        if (!row.hasSql) {
            continue;
        }
        qint64 indexFilter = 0;
        qint64 tableFilter = 0;
        const QString key = KeyOf(name, &indexFilter);
        const QString tableKey = KeyOf(row.table.toLower(), &tableFilter);
        if (!model.indices.contains(key) && !model.tables.contains(tableKey)) {
            continue;
        }
        const QString shown = LocalText("SurveyDefinitions.kIndice", "index %1 on table %2")
                                  .arg(ShownName(row.name), ShownName(row.table));
        SchemaStatement::Index found = SchemaStatement::ReadIndex(row.sql);
        found.table = KeyOf(found.table);
        const auto made = model.indices.constFind(key);
        if (made == model.indices.cend()) {
            differences << shown;
        } else if (!found.read || found.unique != made->unique || found.table != made->table ||
                   found.columns != made->columns || indexFilter != tableFilter) {
            differences << LocalText("SurveyDefinitions.kIndiceDistinto", "%1 as %2")
                               .arg(shown, ShownName(row.sql.simplified(), kLongestWritten));
        }
        indices.insert(name);
    }
    for (const QString& index : model.fixedIndices) {
        const QString table = model.indices.value(index).table;
        if (tables.contains(table) && !indices.contains(index)) {
            differences << Without(
                LocalText("SurveyDefinitions.kSuIndice", "its index %1").arg(ShownName(index)),
                ShownName(table));
        }
    }
    return differences;
}

QStringList RowRefusals(Database* db, const QString& table, bool* keysOnly, bool withOwnKeys) {
    RowRefusalReader reader(db, table, withOwnKeys);
    reader.UniqueIndices();
    reader.Columns();
    reader.Checks();
    return reader.Found(keysOnly);
}

QStringList OlderLayoutDifferences(Database* db, bool earlyLayout) {
    using SurveySchema::ShownName;
    const Model& model = TheModel();
    const QList<CatalogueRow> catalogue = Catalogue(db);
    QStringList differences = Statistics(catalogue);
    for (const CatalogueRow& row : catalogue) {
        if (row.type != QLatin1String("table") || QueryHelpers::IsInternalName(row.name)) {
            continue;
        }
        const Table found = SchemaStatement::ReadTable(row.sql);
        if (!found.read) {
            differences << TableNotRead(ShownName(row.name));
            continue;
        }
        const QString shown = ShownName(row.name);
        const auto foreign = [&](const QStringList& words) {
            return std::any_of(words.begin(), words.end(),
                               [&](const QString& word) { return !model.constraintWords.contains(word); });
        };
        // A table under a name of the current structure: the steps since added columns to it or
        // made it anew, and kept the columns it shares with the current one as they were.
        const QList<Table> made =
            earlyLayout ? QList<Table>() : model.tables.value(KeyOf(row.name.toLower()));
        const auto changed = [&made](const Part& column) {
            bool named = false;
            for (const Table& layout : made) {
                if (const Part* own = ColumnNamed(layout, column.column); own != nullptr) {
                    if (*own == column) {
                        return false;
                    }
                    named = true;
                }
            }
            return named;
        };
        for (const Part& part : found.columns + found.constraints) {
            if (foreign(SchemaStatement::ConstraintWords(part))) {
                differences << (part.column.isEmpty() ? ConstraintIn(part, shown) : ColumnAs(part, shown));
            } else if (!part.column.isEmpty() && changed(part)) {
                differences << ColumnAs(part, shown);
            }
        }
        if (foreign(found.options.split(QLatin1Char(' '), Qt::SkipEmptyParts))) {
            differences << DeclaredAs(found.options, shown);
        }
    }
    return differences;
}

}  // namespace SurveyDefinitions
