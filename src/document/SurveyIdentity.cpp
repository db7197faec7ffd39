#include "document/SurveyIdentity.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <algorithm>

#include "common/platform/PlatformServices.h"
#include "common/sql/ModExecutesQuerysSQLite.h"
#include "common/sql/QueryHelpers.h"
#include "common/sql/Savepoint.h"
#include "common/text/HexCodecs.h"
#include "document/ControlRows.h"
#include "document/DocumentChange.h"
#include "document/PrivateRecordFile.h"
#include "document/SurveySettings.h"

using ModExecutesQuerysSQLite::SQLExecutePro;

namespace SurveyIdentity {

namespace {

// The copies recorded: far more than one author makes; the oldest go first.
constexpr qsizetype kMostCopies = 4000;
constexpr qint64 kLargestCopiesFile = 32 * 1024 * 1024;

bool IsLowerHex(const QString& text, qsizetype size) {
    return text.size() == size && std::all_of(text.begin(), text.end(), [](QChar c) {
               return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                      (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
           });
}

// A stored secret is exactly what NewId makes; anything else (a hand-edited or damaged row)
// counts as none, so that no other text decides what the class file shows.
QString Secret(Database* db) {
    const QStringList rows = QueryHelpers::TextColumn(
        db, QStringLiteral("SELECT valor FROM verdcontrol WHERE descripcion = 'surveysecret'"),
        QStringLiteral("sid1"));
    return rows.size() == 1 && IsLowerHex(rows.first(), 32) ? rows.first() : QString();
}

QString MarkOf(const QString& secret) {
    return QString::fromLatin1(QMessageAuthenticationCode::hash(QByteArrayLiteral("survey document"),
                                                                secret.toLatin1(), QCryptographicHash::Sha256)
                                   .toHex());
}

// One secret, whatever was there before.
QString StoreNewSecret(Database* db) {
    const QString secret = NewId();
    Savepoint store(db);
    SQLExecutePro(db, QStringLiteral("DELETE FROM verdcontrol WHERE descripcion = 'surveysecret'"),
                  QStringLiteral("sid2"));
    ControlRows::Add(db, "surveysecret", secret, "sid3");
    store.Release();
    return MarkOf(secret);
}

// A document of its own from now on: a new secret, and the rows by which earlier versions named
// the document and what it was saved from go, as they prove nothing and would carry the author's
// paths.
QString StartAnew(Database* db) {
    Savepoint anew(db);
    SQLExecutePro(db,
                  QStringLiteral("DELETE FROM verdcontrol WHERE descripcion IN ('surveyid', 'savedfrom')"),
                  QStringLiteral("sid4"));
    const QString mark = StoreNewSecret(db);
    anew.Release();
    return mark;
}

QJsonObject OriginObject(const Origin& origin) {
    return {{QStringLiteral("id"), origin.id},
            {QStringLiteral("file"), origin.file},
            {QStringLiteral("results"), origin.results},
            {QStringLiteral("invitations"), origin.invitations}};
}

Origin OriginOf(const QJsonObject& object) {
    const QString id = object.value(QStringLiteral("id")).toString();
    return {IsMark(id) ? id : QString(), object.value(QStringLiteral("file")).toString(),
            object.value(QStringLiteral("results")).toString(),
            object.value(QStringLiteral("invitations")).toString()};
}

QJsonArray RecordedCopies() {
    return QJsonDocument::fromJson(PrivateRecordFile::Read(CopiesFile(), kLargestCopiesFile))
        .object()
        .value(QStringLiteral("copies"))
        .toArray();
}

// Records on this computer what the copy of the mark was saved from. A folder or disk that takes
// nothing costs the author the names of those surveys in the copy's questions, nothing else.
void RecordCopy(const QString& mark, const QList<Origin>& origins) {
    QJsonArray copies = RecordedCopies();
    for (qsizetype i = copies.size() - 1; i >= 0; --i) {
        if (copies.at(i).toObject().value(QStringLiteral("document")).toString() == mark) {
            copies.removeAt(i);
        }
    }
    QJsonArray from;
    for (const Origin& origin : origins) {
        from.append(OriginObject(origin));
    }
    copies.append(QJsonObject{{QStringLiteral("document"), mark}, {QStringLiteral("from"), from}});
    while (copies.size() > kMostCopies) {
        copies.removeFirst();
    }
    PrivateRecordFile::Write(CopiesFile(),
                             QJsonDocument(QJsonObject{{QStringLiteral("copies"), copies}}).toJson());
}

}  // namespace

QString NewId() {
    return QString::fromLatin1(gRutinasGlobales::RandomHex(16));
}

QString CopiesFile() {
    return QDir(Platform::Paths().UserDataFolder()).filePath(QStringLiteral("Survey Copies"));
}

bool IsMark(const QString& text) {
    return IsLowerHex(text, 64);
}

QString Stored(Database* db) {
    const QString secret = Secret(db);
    return secret.isEmpty() ? QString() : MarkOf(secret);
}

QString Ensure(Database* db, bool* made) {
    if (made != nullptr) {
        *made = false;
    }
    if (QString mark = Stored(db); !mark.isEmpty()) {
        return mark;
    }
    const QString mark = StoreNewSecret(db);
    DocumentChange::Announce(db, DocumentChange::Changed, DocumentChange::Element::Settings);
    if (made != nullptr) {
        *made = true;
    }
    return mark;
}

void Forget(Database* db) {
    SQLExecutePro(db, QStringLiteral("DELETE FROM verdcontrol WHERE descripcion = 'surveysecret'"),
                  QStringLiteral("sid8"));
}

void Renew(Database* db) {
    StartAnew(db);
}

void MarkCopy(Database* copy, Database* source, const QString& sourceFile) {
    // Read through the source's connection, as the copy was: the addresses it came with, and what
    // this computer recorded of the source itself.
    const SurveySettings settings = SurveySettings::Read(source);
    QList<Origin> origins{{Stored(source), QFileInfo(sourceFile).absoluteFilePath(), settings.resultsUrl,
                           settings.invitationUrl}};
    // What it was saved from, as far back as the copies of copies are worth naming.
    origins += SavedFrom(source).mid(0, kMostOrigins - 1);
    RecordCopy(StartAnew(copy), origins);
}

QList<Origin> SavedFrom(Database* db) {
    const QString mark = Stored(db);
    if (mark.isEmpty()) {
        return {};
    }
    const QJsonArray copies = RecordedCopies();
    for (qsizetype i = copies.size() - 1; i >= 0; --i) {
        const QJsonObject recorded = copies.at(i).toObject();
        if (recorded.value(QStringLiteral("document")).toString() != mark) {
            continue;
        }
        QList<Origin> origins;
        for (const QJsonValue& origin : recorded.value(QStringLiteral("from")).toArray()) {
            if (origins.size() < kMostOrigins) {
                origins.append(OriginOf(origin.toObject()));
            }
        }
        return origins;
    }
    return {};
}

QString FileOf(Database* db, const QString& id) {
    if (id.isEmpty()) {
        return {};
    }
    for (const Origin& origin : SavedFrom(db)) {
        if (origin.id == id) {
            return origin.file;
        }
    }
    return {};
}

std::optional<Origin> OriginOfAddress(Database* db, const QString& address) {
    if (address.isEmpty()) {
        return std::nullopt;
    }
    for (const Origin& origin : SavedFrom(db)) {
        if (origin.results == address || origin.invitations == address) {
            return origin;
        }
    }
    return std::nullopt;
}

}  // namespace SurveyIdentity
