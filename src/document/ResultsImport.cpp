#include "document/ResultsImport.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "common/net/ScriptStatusLines.h"
#include "common/platform/Exceptions.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/StorageFault.h"
#include "common/sql/Statement.h"
#include "common/text/WebText.h"
#include "document/Filtros.h"
#include "document/InvitacionesParametros.h"
#include "document/Respuestas.h"
#include "document/Resultados.h"
#include "document/SurveyDefinitions.h"
#include "document/SurveySchema.h"
#include "document/SurveySettings.h"

namespace {

using DownloadedTable = Resultados::DownloadedTable;

constexpr int kMostFields = 7;
// A damaged record is quoted in the message up to this many bytes.
constexpr qsizetype kQuotedRecordBytes = 300;

bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A field that holds a whole number from 0 to the largest 32-bit integer, blanks around it allowed
// (a CR LF line end leaves its CR on a record's last field), without making a text of each field:
// the answers come by the million. False for anything else: a sign, a fraction, letters, a number
// beyond 32 bits. The script sends ids as plain numbers; any other field is not the script's.
bool ReadId(QByteArrayView field, int* value) {
    qsizetype i = 0;
    qsizetype n = field.size();
    while (i < n && (field[i] == ' ' || field[i] == '\t')) {
        ++i;
    }
    while (n > i && (field[n - 1] == ' ' || field[n - 1] == '\t' || field[n - 1] == '\r')) {
        --n;
    }
    if (i == n) {
        return false;
    }
    qint64 number = 0;
    for (; i < n; ++i) {
        if (field[i] < '0' || field[i] > '9') {
            return false;
        }
        number = number * 10 + (field[i] - '0');
        if (number > std::numeric_limits<int>::max()) {
            return false;
        }
    }
    *value = static_cast<int>(number);
    return true;
}

// Where the records of a reply stand: after the status line, white space trimmed at both ends.
struct DataBlock {
    qsizetype start = 0;
    qsizetype end = 0;
    int firstLine = 2;  // the line of the first record; the status line is line 1
    qint64 records = 0;
    bool endsWithFeed = false;  // a line feed follows the last record
};

DataBlock FindDataBlock(const QByteArray& reply) {
    DataBlock block;
    const char* data = reply.constData();
    // The status line, which the download has judged, is no record; a reply without any line
    // feed is that line alone.
    const auto* feed = static_cast<const char*>(std::memchr(data, '\n', reply.size()));
    block.start = feed != nullptr ? feed - data + 1 : reply.size();
    block.end = reply.size();
    for (; block.start < block.end && IsWhiteSpace(data[block.start]); ++block.start) {
        block.firstLine += data[block.start] == '\n' ? 1 : 0;
    }
    while (block.end > block.start && IsWhiteSpace(data[block.end - 1])) {
        --block.end;
    }
    block.records = block.start < block.end ? std::count(data + block.start, data + block.end, '\n') + 1 : 0;
    block.endsWithFeed = std::memchr(data + block.end, '\n', reply.size() - block.end) != nullptr;
    return block;
}

// Splits a record at "|" into `wanted` fields; with lastTakesRest the last field runs to the
// record's end, "|" included. Returns the number of fields found when it is not `wanted`.
int SplitFields(QByteArrayView record, int wanted, QByteArrayView* fields, bool lastTakesRest) {
    QByteArrayView rest = record;
    for (int i = 0; i < wanted - 1; ++i) {
        const qsizetype bar = rest.indexOf('|');
        if (bar < 0) {
            return i + 1;
        }
        fields[i] = rest.first(bar);
        rest = rest.sliced(bar + 1);
    }
    fields[wanted - 1] = rest;
    if (!lastTakesRest && rest.contains('|')) {
        return static_cast<int>(record.count('|')) + 1;
    }
    return wanted;
}

DownloadedTable TableOf(ResultsImport::Phase phase) {
    switch (phase) {
        case ResultsImport::Phase::Invitations:
            return DownloadedTable::Invitations;
        case ResultsImport::Phase::Answers:
            return DownloadedTable::Answers;
        case ResultsImport::Phase::Extras:
            return DownloadedTable::Extras;
        default:
            return DownloadedTable::Users;
    }
}

// The record as the message quotes it, readable whatever the server sent.
QString QuotedRecord(ResultsImport::Phase phase, QByteArrayView record, const TextEncoding& extrasEncoding) {
    const QByteArray quoted = record.first(std::min(record.size(), kQuotedRecordBytes)).toByteArray();
    const QString text =
        phase == ResultsImport::Phase::Extras ? extrasEncoding.Decode(quoted) : QString::fromUtf8(quoted);
    return LocalText("ResultsImport.kLineaLeida", "The line reads: %1")
        .arg(ModFuncionesOV::TextoDelServidor(record.size() > kQuotedRecordBytes ? text + QChar(0x2026)
                                                                                 : text));
}

}  // namespace

ResultsImport::ListedRespondents ResultsImport::RespondentsListed(const QByteArray& usersReply) {
    ListedRespondents listed;
    const DataBlock block = FindDataBlock(usersReply);
    listed.ids.reserve(static_cast<size_t>(block.records));
    const char* data = usersReply.constData();
    for (qsizetype pos = block.start; pos < block.end;) {
        const auto* feed = static_cast<const char*>(std::memchr(data + pos, '\n', block.end - pos));
        const qsizetype recordEnd = feed != nullptr ? feed - data : block.end;
        const QByteArrayView record(data + pos, recordEnd - pos);
        const qsizetype bar = record.indexOf('|');
        int id = 0;
        if (ReadId(bar < 0 ? record : record.first(bar), &id)) {
            listed.ids.push_back(id);
        } else {
            listed.unreadable = true;
        }
        pos = recordEnd + 1;
    }
    return listed;
}

QString ResultsImport::Refusal(const RuntimeException& failure) {
    if (const QString told = StorageFault::TextoSiEsFallo(failure); !told.isEmpty()) {
        return told;
    }
    // The program's own refusals are sentences already; SQLite's words are no user's.
    return dynamic_cast<const DBStructureException*>(&failure) != nullptr ? kErrorRechazado()
                                                                          : failure.Reason();
}

QString ResultsImport::kErrorRechazado() {
    return LocalText(
        "ResultsImport.kErrorRechazado",
        "Error: The survey could not take in the downloaded results: the survey document's tables "
        "refused them.");
}

QString ResultsImport::kErrorFaltaRespuesta() {
    return LocalText("ResultsImport.kErrorFaltaRespuesta",
                     "Error: The download brought no reply with the %1; nothing was imported.");
}

QString ResultsImport::kErrorRespuestaIncompleta() {
    return LocalText("ResultsImport.kErrorRespuestaIncompleta",
                     "Error: The downloaded %1 hold %2 records, while the survey script announced %3: the "
                     "transfer was cut short or the reply is damaged; nothing was imported.");
}

QString ResultsImport::kErrorRespuestaCortada() {
    return LocalText("ResultsImport.kErrorRespuestaCortada",
                     "Error: The downloaded %1 end in the middle of a record: the transfer was cut short; "
                     "nothing was imported.");
}

QString ResultsImport::kErrorStatusNoValido() {
    return LocalText("ResultsImport.kErrorStatusNoValido",
                     "Error: The downloaded %1 do not begin with a status line of the survey script; nothing "
                     "was imported.");
}

QString ResultsImport::kErrorRegistroImposible() {
    return LocalText("ResultsImport.kErrorRegistroImposible",
                     "Error: Line %1 of the downloaded %2 cannot come from the survey script: %3; nothing "
                     "was imported.");
}

QString ResultsImport::kErrorOtraCodificacion() {
    return LocalText(
        "ResultsImport.kErrorOtraCodificacion",
        "Error: Line %1 of the downloaded open answers is not valid %2, the Encoding chosen in the "
        "Database Settings window. The survey's pages are in %3, and so are the texts its script "
        "sends: choose %3 as the Encoding there and update again. Nothing was imported.");
}

QString ResultsImport::kErrorFueraDeCodificacion() {
    return LocalText("ResultsImport.kErrorFueraDeCodificacion",
                     "Error: Line %1 of the downloaded open answers is not valid %2, the encoding of the "
                     "survey's pages: the survey's script on the server, written by an earlier version of "
                     "the program, sent a text that this encoding cannot hold. Create the survey's script "
                     "again, put it on the server and update again. Nothing was imported.");
}

QString ResultsImport::kErrorNoGuardado() {
    return LocalText("ResultsImport.kErrorNoGuardado",
                     "Error: Of the %2 %1 that the survey script sent, the survey document took only %3: "
                     "%4 left the others out. Nothing of this part of the download was kept.");
}

QString ResultsImport::kRepetidos() {
    return LocalText(
        "ResultsImport.kRepetidos",
        " Each holds one row for each value: the survey script sent some rows more than once, or "
        "sent again rows downloaded before.");
}

QString ResultsImport::NotStoredMessage() const {
    static const char* const kTables[] = {"ovusers", "ovinvitations", "ovanswers", "ovextras"};
    const QString table = QLatin1String(kTables[static_cast<int>(TableOf(phase_))]);
    bool keysOnly = false;
    const QStringList refusing = SurveyDefinitions::RowRefusals(db_, table, &keysOnly);
    const QString named = refusing.isEmpty() ? LocalText("ResultsImport.kTabla", "the definition of table %1")
                                                   .arg(SurveySchema::ShownName(table))
                                             : SurveySchema::Listed(refusing);
    return kErrorNoGuardado().arg(ReplyName(phase_)).arg(sent_).arg(stored_).arg(named) +
           (keysOnly && !refusing.isEmpty() ? kRepetidos() : QString());
}

QString ResultsImport::kAvisoInvitacionesVacias() {
    return LocalText("ResultsImport.kAvisoInvitacionesVacias",
                     "The survey's invitation list on the server is empty; the invitees of this document "
                     "were kept.");
}

QString ResultsImport::kErrorRegistroDanado() {
    return LocalText(
        "ResultsImport.kErrorRegistroDanado",
        "Error: Line %1 of the downloaded %2 holds %3 fields instead of %4; nothing was imported.");
}

QString ResultsImport::kErrorRegistroDanadoAbiertas() {
    return LocalText("ResultsImport.kErrorRegistroDanadoAbiertas",
                     "Error: Line %1 of the downloaded open answers holds %2 fields instead of at least 3; "
                     "nothing was imported.");
}

QString ResultsImport::ReplyName(Phase phase) {
    switch (phase) {
        case Phase::Users:
            return LocalText("ResultsImport.kRespondents", "respondents");
        case Phase::Invitations:
            return LocalText("ResultsImport.kInvitations", "invitations");
        case Phase::Answers:
            return LocalText("ResultsImport.kAnswers", "answers");
        default:
            return LocalText("ResultsImport.kOpenAnswers", "open answers");
    }
}

ResultsImport::ResultsImport(Database* db, Replies replies) : db_(db), replies_(std::move(replies)) {
    const SurveySettings settings = SurveySettings::Read(db_);
    pagesEncoding_ = gRutinasGlobales::PageEncoding(settings.usarEncoding ? 0 : 1, settings.endid);
    const QByteArray& extras = replies_.extras ? *replies_.extras : QByteArray();
    const qsizetype feed = extras.indexOf('\n');
    textsInPagesEncoding_ =
        !ModFuncionesOV::SendsTextsInUtf8(QString::fromLatin1(feed < 0 ? extras : extras.left(feed)));
    extrasEncoding_ = textsInPagesEncoding_ ? gRutinasGlobales::BuscarEncoding(settings.resultsEndid)
                                            : TextEncoding::Utf8();
}

bool ResultsImport::ImportSome(int maxRows) {
    if (status_ != Status::Running) {
        return false;
    }
    try {
        if (!begun_) {
            Begin();
        } else if (phase_ <= Phase::Extras) {
            LoadSome(std::max(maxRows, 1));
        } else if (phase_ == Phase::Merge) {
            Merge();
        } else if (phase_ == Phase::Counts) {
            Respuestas(db_).LlenarResumenRespuesta();
            StartPhase(Phase::Filters);
        } else if (phase_ == Phase::Filters) {
            RebuildNextFilter();
        }
    } catch (const RuntimeException& failure) {
        const QString message = Refusal(failure);
        if (Merged()) {
            status_ = Status::Failed;
            message_ = message;
        } else {
            Stop(Status::Failed, message);
        }
    }
    if (status_ == Status::Running && phase_ == Phase::Done) {
        status_ = Status::Finished;
    }
    return status_ == Status::Running;
}

bool ResultsImport::ImportAll() {
    while (ImportSome(std::numeric_limits<int>::max())) {
    }
    return status_ == Status::Finished;
}

bool ResultsImport::Abandon() {
    if (Merged()) {
        return false;
    }
    if (status_ == Status::Running) {
        Stop(Status::Abandoned, QString());
    }
    return true;
}

void ResultsImport::RebuildOnly() {
    begun_ = true;
    StartPhase(Phase::Counts);
}

void ResultsImport::Begin() {
    // Every check that can refuse comes before the first write.
    const struct {
        const std::optional<QByteArray>& reply;
        Phase phase;
    } needed[] = {
        {replies_.users, Phase::Users}, {replies_.answers, Phase::Answers}, {replies_.extras, Phase::Extras}};
    for (const auto& need : needed) {
        if (!need.reply) {
            status_ = Status::MissingReply;
            message_ = kErrorFaltaRespuesta().arg(ReplyName(need.phase));
            return;
        }
    }
    if (!RepliesWhole()) {
        return;
    }
    begun_ = true;
    Resultados tables(db_);
    // Refuses a read-only document before anything is written.
    DropLeftOverImportTables();
    held_ = tables.LargestRespondentId();
    for (const int susid : tables.IdsDescartados()) {
        discarded_.insert(susid);
    }
    savepoint_ = std::make_unique<Savepoint>(db_);
    StartPhase(Phase::Users);
}

bool ResultsImport::RepliesWhole() {
    const struct {
        const std::optional<QByteArray>& reply;
        Phase phase;
    } replies[] = {{replies_.users, Phase::Users},
                   {replies_.invitations, Phase::Invitations},
                   {replies_.answers, Phase::Answers},
                   {replies_.extras, Phase::Extras}};
    for (const auto& [reply, phase] : replies) {
        if (!reply) {
            continue;
        }
        const qsizetype feed = reply->indexOf('\n');
        QString version;
        const int announced = ModFuncionesOV::VerificarStatusArchivo(
            QString::fromLatin1(feed < 0 ? *reply : reply->left(feed)), &version);
        const DataBlock block = FindDataBlock(*reply);
        if (announced < 0) {
            message_ = kErrorStatusNoValido().arg(ReplyName(phase));
        } else if (block.records != announced) {
            message_ = kErrorRespuestaIncompleta().arg(ReplyName(phase)).arg(block.records).arg(announced);
        } else if (block.records > 0 && !block.endsWithFeed) {
            message_ = kErrorRespuestaCortada().arg(ReplyName(phase));
        } else {
            continue;
        }
        status_ = Status::IncompleteReply;
        return false;
    }
    return true;
}

QByteArray& ResultsImport::ReplyOf(Phase phase) {
    switch (phase) {
        case Phase::Users:
            return *replies_.users;
        case Phase::Invitations:
            return *replies_.invitations;
        case Phase::Answers:
            return *replies_.answers;
        default:
            return *replies_.extras;
    }
}

void ResultsImport::StartPhase(Phase phase) {
    phase_ = phase;
    done_ = 0;
    total_ = 1;
    sent_ = 0;
    stored_ = 0;
    reader_ = Reader();
    if (phase_ == Phase::Invitations && !replies_.invitations) {
        // A survey not answered by invitation: the document's invitees stay as they are.
        total_ = 0;
        StartPhase(Phase::Answers);
        return;
    }
    if (phase_ <= Phase::Extras) {
        reader_.bytes = ReplyOf(phase_);
        const DataBlock block = FindDataBlock(reader_.bytes);
        reader_.pos = block.start;
        reader_.end = block.end;
        reader_.line = block.firstLine;
        reader_.records = block.records;
        total_ = reader_.records;
        if (phase_ == Phase::Invitations) {
            invitationRecords_ = reader_.records;
            // A server whose list is empty while the document holds invitees has lost or never
            // had them (a database emptied or replaced): replacing would wipe the document's list
            // for good.
            if (invitationRecords_ == 0 && InvitacionesParametros(db_).HayInvitados()) {
                notice_ = kAvisoInvitacionesVacias();
            } else {
                Resultados(db_).BorrarInvitaciones();
            }
        }
    } else if (phase_ == Phase::Filters) {
        QStringList names;
        Filtros(db_).ObtenerTodos(filters_, names);
        total_ = filters_.size();
    } else if (phase_ == Phase::Done) {
        total_ = 0;
    }
}

// The values of one row in the insert's column order.
struct PendingImportRow {
    struct Value {
        qint64 number = 0;
        QByteArrayView text;
        bool isText = false;
    };
    Value values[kMostFields];
    QByteArray ownText;  // an open text that stood in a buffer that the next record reuses
};

namespace {

// Rows go into an import table this many at a time, through one insert of as many rows: one run of
// the statement per row cost more than the row itself.
constexpr int kRowsPerInsert = 64;

void BindRow(Statement& insert, const PendingImportRow& row, int columns, int first) {
    for (int i = 0; i < columns; ++i) {
        const PendingImportRow::Value& value = row.values[i];
        if (value.isText) {
            insert.BindUtf8(first + i, value.text);
        } else {
            insert.BindInt64(first + i, value.number);
        }
    }
}

QString ManyRowsInsert(const QString& oneRow, int rows) {
    const QString values = oneRow.mid(oneRow.lastIndexOf(QLatin1Char('(')));
    QString sql = oneRow;
    for (int i = 1; i < rows; ++i) {
        sql += QStringLiteral(", ") + values;
    }
    return sql;
}

}  // namespace

void ResultsImport::LoadSome(int maxRows) {
    const Resultados::RowInsert target = Resultados::InsertarDescargado(TableOf(phase_));
    const int columns = target.columns;
    // What stops the load, told once its statements are gone.
    QString refusal;
    {
        std::optional<Statement> many;
        std::vector<PendingImportRow> pending;
        pending.reserve(kRowsPerInsert);
        const auto insertPending = [&] {
            if (!many) {
                many.emplace(db_, ManyRowsInsert(target.sql, kRowsPerInsert), target.code);
            }
            for (int row = 0; row < kRowsPerInsert; ++row) {
                BindRow(*many, pending[row], columns, row * columns + 1);
            }
            many->Run();
            sent_ += kRowsPerInsert;
            stored_ += db_->Changes();
            pending.clear();
        };
        const char* data = reader_.bytes.constData();
        QByteArrayView fields[kMostFields];
        for (int n = 0; n < maxRows && reader_.pos < reader_.end; ++n) {
            const auto* feed =
                static_cast<const char*>(std::memchr(data + reader_.pos, '\n', reader_.end - reader_.pos));
            const qsizetype recordEnd = feed != nullptr ? feed - data : reader_.end;
            const QByteArrayView record(data + reader_.pos, recordEnd - reader_.pos);
            int ids[kMostFields] = {};
            refusal = RecordRefusal(record, columns, fields, ids);
            if (!refusal.isEmpty()) {
                break;
            }
            PendingImportRow& row = pending.emplace_back();
            const bool keep = TakeRecord(fields, ids, row);
            if (!keep) {
                pending.pop_back();
            } else if (pending.size() == kRowsPerInsert) {
                insertPending();
            }
            reader_.pos = recordEnd + 1;
            ++reader_.line;
            ++done_;
        }
        // The rows short of a whole insert, one by one: no statement outlives the slice.
        if (refusal.isEmpty() && !pending.empty()) {
            Statement one(db_, target.sql, target.code);
            for (const PendingImportRow& row : pending) {
                BindRow(one, row, columns, 1);
                one.Run();
                ++sent_;
                stored_ += db_->Changes();
            }
        }
    }
    if (!refusal.isEmpty()) {
        Stop(Status::DamagedRecord, refusal, reader_.line);
        return;
    }
    if (reader_.pos >= reader_.end) {
        FinishReply();
    }
}

void ResultsImport::FinishReply() {
    // A row that the document's tables refused is not silently left out of the results: the
    // slice goes whole or not at all.
    if (stored_ != sent_) {
        Stop(Status::NotStored, NotStoredMessage());
        return;
    }
    if (phase_ == Phase::Invitations && notice_.isEmpty()) {
        // The server's list replaced the document's: an invitee it lacks (a run cut off before
        // the server took them) is no one whose mail may have gone.
        InvitacionesParametros(db_).QuitarInciertosNoGuardados();
    }
    if (phase_ == Phase::Answers) {
        std::sort(answerIds_.begin(), answerIds_.end());
        // Ranges that touch or overlap become one, so that an id lies in at most one range.
        std::vector<std::pair<int, int>> merged;
        for (const auto& range : answerIds_) {
            if (!merged.empty() && qint64(range.first) <= qint64(merged.back().second) + 1) {
                merged.back().second = std::max(merged.back().second, range.second);
            } else {
                merged.push_back(range);
            }
        }
        answerIds_ = std::move(merged);
    }
    // The reply is loaded: its memory may go.
    ReplyOf(phase_) = QByteArray();
    StartPhase(static_cast<Phase>(static_cast<int>(phase_) + 1));
}

QString ResultsImport::RecordRefusal(QByteArrayView record, int columns, QByteArrayView* fields, int* ids) {
    const bool extras = phase_ == Phase::Extras;
    const int found = SplitFields(record, columns, fields, extras);
    if (found != columns) {
        return (extras ? kErrorRegistroDanadoAbiertas().arg(reader_.line).arg(found)
                       : kErrorRegistroDanado()
                             .arg(reader_.line)
                             .arg(ReplyName(phase_))
                             .arg(found)
                             .arg(columns)) +
               QLatin1Char('\n') + QuotedRecord(phase_, record, extrasEncoding_);
    }
    if (const QString impossible = Impossible(fields, ids); !impossible.isEmpty()) {
        return kErrorRegistroImposible().arg(reader_.line).arg(ReplyName(phase_)).arg(impossible) +
               QLatin1Char('\n') + QuotedRecord(phase_, record, extrasEncoding_);
    }
    if (extras) {
        text_ = ExtrasText(fields[2]);
        if (!text_) {
            return UnreadableText() + QLatin1Char('\n') + QuotedRecord(phase_, record, extrasEncoding_);
        }
    }
    return {};
}

QString ResultsImport::UnreadableText() const {
    // The script says it sends UTF-8: a text that is not is no text of the script's.
    if (!textsInPagesEncoding_) {
        return kErrorRegistroImposible()
            .arg(reader_.line)
            .arg(ReplyName(phase_))
            .arg(LocalText("ResultsImport.kTextoNoDecodifica", "its text is not valid %1")
                     .arg(extrasEncoding_.Name()));
    }
    // An older script sends the texts in the pages' encoding, which the author names in the
    // window; one it could not put into them it sent as its table held it.
    if (!(extrasEncoding_ == pagesEncoding_)) {
        return kErrorOtraCodificacion().arg(reader_.line).arg(extrasEncoding_.Name(), pagesEncoding_.Name());
    }
    return kErrorFueraDeCodificacion().arg(reader_.line).arg(extrasEncoding_.Name());
}

bool ResultsImport::TakeRecord(const QByteArrayView* fields, const int* ids, PendingImportRow& row) {
    bool keep = true;
    const auto number = [&row](int column, qint64 value) { row.values[column].number = value; };
    const auto text = [&row](int column, QByteArrayView value) {
        row.values[column].text = value;
        row.values[column].isText = true;
    };
    switch (phase_) {
        case Phase::Users:
            // A respondent listed twice comes once; one above the last announced waits for
            // the next download.
            keep = ids[0] <= largest_ && usersLoaded_.insert(ids[0]).second;
            number(0, ids[0]);
            for (int i = 1; i < 5; ++i) {
                text(i, fields[i]);
            }
            break;
        case Phase::Invitations:
            // The file sends the respondent second; the table keeps it last.
            number(0, ids[0]);
            for (int i = 2; i < 7; ++i) {
                text(i - 1, fields[i]);
            }
            number(6, ids[1]);
            break;
        case Phase::Answers:
            if (!answerIds_.empty() && qint64(answerIds_.back().second) + 1 == ids[0]) {
                ++answerIds_.back().second;
            } else {
                answerIds_.emplace_back(ids[0], ids[0]);
            }
            // The answers and texts of discarded respondents stay out.
            if (discarded_.contains(ids[1])) {
                discardedAnswers_.insert(ids[0]);
                keep = false;
            }
            for (int i = 0; i < 4; ++i) {
                number(i, ids[i]);
            }
            break;
        default:
            keep = !discardedAnswers_.contains(ids[1]);
            number(0, ids[0]);
            number(1, ids[1]);
            row.ownText = text_->toByteArray();
            text(2, row.ownText);
            break;
    }
    return keep;
}

QString ResultsImport::Impossible(QByteArrayView* fields, int* ids) {
    // The integer fields of each reply and the least value each may hold: ids of rows count from
    // 1; an invitee who has not answered has respondent 0, an answer without an option resid 0.
    struct IntegerField {
        int field;
        int least;
    };
    static constexpr IntegerField kUsers[] = {{0, 1}};
    static constexpr IntegerField kInvitations[] = {{0, 1}, {1, 0}};
    static constexpr IntegerField kAnswers[] = {{0, 1}, {1, 1}, {2, 0}, {3, 0}};
    static constexpr IntegerField kExtras[] = {{0, 1}, {1, 1}};
    std::span<const IntegerField> integers = kExtras;
    if (phase_ == Phase::Users) {
        integers = kUsers;
    } else if (phase_ == Phase::Invitations) {
        integers = kInvitations;
    } else if (phase_ == Phase::Answers) {
        integers = kAnswers;
    }
    for (const auto& [field, least] : integers) {
        if (!ReadId(fields[field], &ids[field]) || ids[field] < least) {
            return LocalText("ResultsImport.kCampoNoEsNumero", "field %1 is not a whole number from %2 to %3")
                .arg(field + 1)
                .arg(least)
                .arg(std::numeric_limits<int>::max());
        }
    }
    switch (phase_) {
        case Phase::Users:
        case Phase::Invitations: {
            // Addresses, dates and the invitees' texts are stored as they were sent, in UTF-8.
            const int first = phase_ == Phase::Users ? 1 : 2;
            const int last = phase_ == Phase::Users ? 4 : 6;
            for (int i = first; i <= last; ++i) {
                if (!fields[i].isValidUtf8()) {
                    return LocalText("ResultsImport.kCampoNoEsUtf8", "field %1 is not UTF-8 text").arg(i + 1);
                }
                // The survey stores no NUL: one is damage, and SQLite would end the text there.
                if (fields[i].contains('\0')) {
                    return LocalText("ResultsImport.kCampoConNul", "field %1 holds a NUL character")
                        .arg(i + 1);
                }
            }
            if (phase_ == Phase::Users && ids[0] <= held_) {
                return LocalText("ResultsImport.kUsuarioYaDescargado",
                                 "respondent %1 is in the document already")
                    .arg(ids[0]);
            }
            break;
        }
        case Phase::Answers:
            // The script sends the answers of the respondents above the document's up to the last
            // one it announced, no others.
            if (ids[1] <= held_) {
                return LocalText("ResultsImport.kRespuestaDeUsuarioDescargado",
                                 "an answer of respondent %1, who is in the document already")
                    .arg(ids[1]);
            }
            if (ids[1] > largest_) {
                return LocalText("ResultsImport.kRespuestaFueraDeRango",
                                 "an answer of respondent %1, above %2, the last respondent announced")
                    .arg(ids[1])
                    .arg(largest_);
            }
            break;
        case Phase::Extras:
            if (const auto after = std::upper_bound(
                    answerIds_.begin(), answerIds_.end(), ids[1],
                    [](int id, const std::pair<int, int>& range) { return id < range.first; });
                after == answerIds_.begin() || std::prev(after)->second < ids[1]) {
                return LocalText("ResultsImport.kTextoSinRespuesta",
                                 "an open text of answer %1, which the download does not hold")
                    .arg(ids[1]);
            }
            // The survey stores one text per answer: which of two would be the respondent's?
            if (!answersWithText_.insert(ids[1]).second) {
                return LocalText("ResultsImport.kTextoRepetido", "a second open text of answer %1")
                    .arg(ids[1]);
            }
            if (fields[2].contains('\0')) {
                return LocalText("ResultsImport.kTextoConNul", "its text holds a NUL character");
            }
            break;
        default:
            break;
    }
    return {};
}

std::optional<QByteArrayView> ResultsImport::ExtrasText(QByteArrayView text) {
    QByteArrayView out = text;
    // A line break inside the text comes as a vertical tab.
    if (text.contains('\v')) {
        // The buffer keeps its capacity from one text to the next.
        scratch_.resize(0);
        scratch_.append(text);
        scratch_.replace('\v', '\r');
        out = scratch_;
    }
    if (extrasEncoding_.IsUtf8()) {
        if (!out.isValidUtf8()) {
            return std::nullopt;
        }
        return out;
    }
    const std::optional<QString> decoded = extrasEncoding_.DecodeStrictly(out.toByteArray());
    if (!decoded) {
        return std::nullopt;
    }
    // The pages' bytes as the browser posted them: a character the encoding lacks came as a
    // reference.
    scratch_ = gRutinasGlobales::ReadBrowserReferences(*decoded, extrasEncoding_).toUtf8();
    return QByteArrayView(scratch_);
}

void ResultsImport::Merge() {
    // Every row is in its local table: keeping them is the savepoint's release. A failure leaves
    // the savepoint to undo them.
    savepoint_->Release();
    savepoint_.reset();
    StartPhase(rebuildAfterMerge_ ? Phase::Counts : Phase::Done);
}

void ResultsImport::RebuildNextFilter() {
    if (done_ < filters_.size()) {
        // One filter that cannot be rebuilt must not leave the others without the new rows: the
        // first failure is told once every filter has had its turn.
        try {
            Filtros(db_).LlenarResumenRespuesta(filters_.at(done_));
        } catch (const RuntimeException& failure) {
            if (filterFailure_.isEmpty()) {
                filterFailure_ = Refusal(failure);
            }
        }
        ++done_;
    }
    if (done_ < filters_.size()) {
        return;
    }
    if (!filterFailure_.isEmpty()) {
        status_ = Status::Failed;
        message_ = filterFailure_;
    }
    StartPhase(Phase::Done);
}

void ResultsImport::Stop(Status status, const QString& message, int line) {
    status_ = status;
    message_ = message;
    failedLine_ = line;
    // Undoes what was loaded, and nothing else.
    savepoint_.reset();
}

void ResultsImport::DropLeftOverImportTables() {
    Resultados(db_).BorrarTablasTemporales();
}
