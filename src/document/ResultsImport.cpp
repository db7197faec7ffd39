#include "document/ResultsImport.h"

#include <algorithm>
#include <cstring>

#include "common/platform/Exceptions.h"
#include "common/platform/PlatformServices.h"
#include "common/sql/Statement.h"
#include "common/text/WebText.h"
#include "document/Filtros.h"
#include "document/ParametrosDataBase.h"
#include "document/Respuestas.h"
#include "document/Resultados.h"

namespace {

using ImportTable = Resultados::ImportTable;

constexpr int kMostFields = 7;
// A damaged record is quoted in the message up to this many bytes.
constexpr qsizetype kQuotedRecordBytes = 300;

bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The leading decimal number of a field as a 32-bit integer, as the program reads numbers from
// text (blanks first skipped, a sign allowed, the fraction dropped, held at the limits, 0 when
// there is none), without making a text of each field: the answers come by the million.
int ReadInt(QByteArrayView field) {
    qsizetype i = 0;
    const qsizetype n = field.size();
    while (i < n && (field[i] == ' ' || field[i] == '\t')) {
        ++i;
    }
    bool negative = false;
    if (i < n && (field[i] == '-' || field[i] == '+')) {
        negative = field[i] == '-';
        ++i;
    }
    constexpr qint64 kBeyond = qint64(std::numeric_limits<int>::max()) + 1;
    qint64 value = 0;
    for (; i < n && field[i] >= '0' && field[i] <= '9'; ++i) {
        value = std::min(value * 10 + (field[i] - '0'), kBeyond);
    }
    return static_cast<int>(std::clamp<qint64>(negative ? -value : value, std::numeric_limits<int>::min(),
                                               std::numeric_limits<int>::max()));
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

ImportTable TableOf(ResultsImport::Phase phase) {
    switch (phase) {
        case ResultsImport::Phase::Invitations:
            return ImportTable::Invitations;
        case ResultsImport::Phase::Answers:
            return ImportTable::Answers;
        case ResultsImport::Phase::Extras:
            return ImportTable::Extras;
        default:
            return ImportTable::Users;
    }
}

// The record as the message quotes it after its code.
QString CodedRecord(ResultsImport::Phase phase, QByteArrayView record, const TextEncoding& extrasEncoding) {
    const QByteArray quoted = record.first(std::min(record.size(), kQuotedRecordBytes)).toByteArray();
    switch (phase) {
        case ResultsImport::Phase::Users:
            return QStringLiteral("Error: gft04 {{%1}}").arg(QString::fromLatin1(quoted.toBase64()));
        case ResultsImport::Phase::Invitations:
            return QStringLiteral("Error: gft08 {{%1}}").arg(QString::fromLatin1(quoted.toBase64()));
        case ResultsImport::Phase::Answers:
            return QStringLiteral("Error: gft12 {{%1}}").arg(QString::fromLatin1(quoted.toBase64()));
        default:
            return QStringLiteral("Error: gfT16; Data: ") + extrasEncoding.Decode(quoted);
    }
}

QString FailureText(const RuntimeException& failure) {
    return failure.Message().isEmpty() ? QString::fromUtf8(failure.what()) : failure.Message();
}

}  // namespace

QString ResultsImport::kErrorFaltaRespuesta() {
    return LocalText("ResultsImport.kErrorFaltaRespuesta",
                     "Error: The download brought no reply with the %1; nothing was imported.");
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
    extrasEncoding_ = gRutinasGlobales::BuscarEncoding(ParametrosDataBase(db_).ObtenerEndIDHTTP());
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
        const QString message = FailureText(failure);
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

void ResultsImport::Begin() {
    // Every check that can refuse comes before the first write.
    const struct {
        const std::optional<QByteArray>& reply;
        Phase phase;
        const char* code;
    } needed[] = {{replies_.users, Phase::Users, "gft18"},
                  {replies_.answers, Phase::Answers, "gft20"},
                  {replies_.extras, Phase::Extras, "gft22"}};
    for (const auto& need : needed) {
        if (!need.reply) {
            status_ = Status::MissingReply;
            message_ =
                kErrorFaltaRespuesta().arg(ReplyName(need.phase)) + QStringLiteral(" (%1)").arg(need.code);
            return;
        }
    }
    begun_ = true;
    Resultados tables(db_);
    tables.CrearTablaTemporalovusers();
    tables.CrearTablaTemporalovinvitations();
    tables.CrearTablaTemporalovanswers();
    tables.CrearTablaTemporalovextras();
    StartPhase(Phase::Users);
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
    reader_ = Reader();
    if (phase_ == Phase::Invitations && !replies_.invitations) {
        // A survey not answered by invitation: the document's invitees stay as they are.
        total_ = 0;
        StartPhase(Phase::Answers);
        return;
    }
    if (phase_ <= Phase::Extras) {
        const QByteArray& reply = ReplyOf(phase_);
        // The status line, which the download has judged, is no record; a reply without any line
        // feed is that line alone.
        reader_.bytes = reply;
        const char* data = reply.constData();
        const auto* feed = static_cast<const char*>(std::memchr(data, '\n', reply.size()));
        qsizetype start = feed != nullptr ? feed - data + 1 : reply.size();
        qsizetype end = reply.size();
        reader_.line = 2;
        for (; start < end && IsWhiteSpace(data[start]); ++start) {
            reader_.line += data[start] == '\n' ? 1 : 0;
        }
        while (end > start && IsWhiteSpace(data[end - 1])) {
            --end;
        }
        reader_.pos = start;
        reader_.end = end;
        reader_.records = start < end ? std::count(data + start, data + end, '\n') + 1 : 0;
        total_ = reader_.records;
    } else if (phase_ == Phase::Filters) {
        QStringList names;
        Filtros(db_).ObtenerTodos(filters_, names);
        total_ = filters_.size();
    } else if (phase_ == Phase::Done) {
        total_ = 0;
    }
}

void ResultsImport::LoadSome(int maxRows) {
    const Resultados::TemporalInsert target = Resultados::InsertarTemporal(TableOf(phase_));
    const int columns = target.columns;
    Statement insert(db_, target.sql, target.code);
    const char* data = reader_.bytes.constData();
    QByteArrayView fields[kMostFields];
    for (int n = 0; n < maxRows && reader_.pos < reader_.end; ++n) {
        const auto* feed =
            static_cast<const char*>(std::memchr(data + reader_.pos, '\n', reader_.end - reader_.pos));
        const qsizetype recordEnd = feed != nullptr ? feed - data : reader_.end;
        const QByteArrayView record(data + reader_.pos, recordEnd - reader_.pos);
        const bool extras = phase_ == Phase::Extras;
        const int found = SplitFields(record, columns, fields, extras);
        if (found != columns) {
            const QString text =
                extras
                    ? kErrorRegistroDanadoAbiertas().arg(reader_.line).arg(found)
                    : kErrorRegistroDanado().arg(reader_.line).arg(ReplyName(phase_)).arg(found).arg(columns);
            Stop(Status::DamagedRecord,
                 text + QLatin1Char('\n') + CodedRecord(phase_, record, extrasEncoding_), reader_.line);
            return;
        }
        bool keep = true;
        switch (phase_) {
            case Phase::Users:
                keep = ReadInt(fields[0]) <= largest_;
                insert.BindInt64(1, ReadInt(fields[0]));
                for (int i = 1; i < 5; ++i) {
                    insert.BindUtf8(i + 1, fields[i]);
                }
                break;
            case Phase::Invitations:
                // The file sends the respondent second; the table keeps it last.
                insert.BindInt64(1, ReadInt(fields[0]));
                for (int i = 2; i < 7; ++i) {
                    insert.BindUtf8(i, fields[i]);
                }
                insert.BindInt64(7, ReadInt(fields[1]));
                break;
            case Phase::Answers:
                keep = ReadInt(fields[1]) <= largest_;
                for (int i = 0; i < 4; ++i) {
                    insert.BindInt64(i + 1, ReadInt(fields[i]));
                }
                break;
            default:
                insert.BindInt64(1, ReadInt(fields[0]));
                insert.BindInt64(2, ReadInt(fields[1]));
                insert.BindUtf8(3, ExtrasText(fields[2]));
                break;
        }
        if (keep) {
            insert.Run();
        }
        reader_.pos = recordEnd + 1;
        ++reader_.line;
        ++done_;
    }
    if (reader_.pos >= reader_.end) {
        // The reply is loaded: its memory may go.
        ReplyOf(phase_) = QByteArray();
        StartPhase(static_cast<Phase>(static_cast<int>(phase_) + 1));
    }
}

QByteArrayView ResultsImport::ExtrasText(QByteArrayView text) {
    QByteArrayView out = text;
    // A line break inside the text comes as a vertical tab.
    if (text.contains('\v')) {
        // The buffer keeps its capacity from one text to the next.
        scratch_.resize(0);
        scratch_.append(text);
        scratch_.replace('\v', '\r');
        out = scratch_;
    }
    if (extrasEncoding_.IsUtf8() && out.isValidUtf8()) {
        return out;
    }
    scratch_ = extrasEncoding_.Decode(out.toByteArray()).toUtf8();
    return scratch_;
}

void ResultsImport::Merge() {
    // A failure undoes the merge whole (its savepoint); the loaded rows then go with the import
    // tables.
    Resultados(db_).InsertarTemporalEnLocal(replies_.invitations.has_value());
    StartPhase(Phase::Counts);
}

void ResultsImport::RebuildNextFilter() {
    if (done_ < filters_.size()) {
        // One filter that cannot be rebuilt must not leave the others without the new rows: the
        // first failure is told once every filter has had its turn.
        try {
            Filtros(db_).LlenarResumenRespuesta(filters_.at(done_));
        } catch (const RuntimeException& failure) {
            if (filterFailure_.isEmpty()) {
                filterFailure_ = FailureText(failure);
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
    if (begun_) {
        DropImportTables();
    }
}

void ResultsImport::DropImportTables() {
    try {
        Resultados(db_).BorrarTablasTemporales();
    } catch (const RuntimeException&) {
        // Left-over import tables do no harm: the next import drops them before it loads.
    }
}
