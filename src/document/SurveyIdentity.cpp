#include "document/SurveyIdentity.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

#include "common/sql/ModExecutesQuerysSQLite.h"
#include "common/sql/QueryHelpers.h"
#include "common/sql/Savepoint.h"
#include "common/text/HexCodecs.h"
#include "document/ControlRows.h"
#include "document/DocumentChange.h"
#include "document/SurveySettings.h"

using ModExecutesQuerysSQLite::SQLExecutePro;

namespace SurveyIdentity {

namespace {

// A stored id is exactly what NewId makes; anything else (a hand-edited or damaged row) counts as
// none, so that no other text reaches the class file.
bool IsWellFormedId(const QString& id) {
    return id.size() == 32 && std::all_of(id.begin(), id.end(), [](QChar c) {
               return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                      (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
           });
}

// One id, whatever was there before.
QString StoreNewId(Database* db) {
    const QString id = NewId();
    SQLExecutePro(db, QStringLiteral("DELETE FROM verdcontrol WHERE descripcion = 'surveyid'"),
                  QStringLiteral("sid2"));
    ControlRows::Add(db, "surveyid", id, "sid3");
    return id;
}

QString OriginText(const Origin& origin) {
    const QJsonObject object{{QStringLiteral("id"), origin.id},
                             {QStringLiteral("file"), origin.file},
                             {QStringLiteral("results"), origin.results},
                             {QStringLiteral("invitations"), origin.invitations}};
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

}  // namespace

QString NewId() {
    return QString::fromLatin1(gRutinasGlobales::RandomHex(16));
}

QString Stored(Database* db) {
    const QStringList rows = QueryHelpers::TextColumn(
        db, QStringLiteral("SELECT valor FROM verdcontrol WHERE descripcion = 'surveyid'"),
        QStringLiteral("sid1"));
    return rows.size() == 1 && IsWellFormedId(rows.first()) ? rows.first() : QString();
}

QString Ensure(Database* db, bool* made) {
    if (made != nullptr) {
        *made = false;
    }
    if (QString id = Stored(db); !id.isEmpty()) {
        return id;
    }
    const QString id = StoreNewId(db);
    DocumentChange::Announce(db, DocumentChange::Changed, DocumentChange::Element::Settings);
    if (made != nullptr) {
        *made = true;
    }
    return id;
}

void Forget(Database* db) {
    SQLExecutePro(db, QStringLiteral("DELETE FROM verdcontrol WHERE descripcion = 'surveyid'"),
                  QStringLiteral("sid8"));
}

void Renew(Database* db) {
    Savepoint renew(db);
    SQLExecutePro(db, QStringLiteral("DELETE FROM verdcontrol WHERE descripcion = 'savedfrom'"),
                  QStringLiteral("sid4"));
    StoreNewId(db);
    renew.Release();
}

void MarkCopy(Database* copy, Database* source, const QString& sourceFile) {
    // Read through the source's connection, as the copy was: the addresses it came with.
    const SurveySettings settings = SurveySettings::Read(source);
    const Origin origin{Stored(source), QFileInfo(sourceFile).absoluteFilePath(), settings.resultsUrl,
                        settings.invitationUrl};
    Savepoint mark(copy);
    StoreNewId(copy);
    ControlRows::Add(copy, "savedfrom", OriginText(origin), "sid5");
    // What it was saved from, as far back as the copies of copies are worth naming.
    SQLExecutePro(copy,
                  QStringLiteral("DELETE FROM verdcontrol WHERE descripcion = 'savedfrom' AND verid NOT IN "
                                 "(SELECT verid FROM verdcontrol WHERE descripcion = 'savedfrom' ORDER BY "
                                 "verid DESC LIMIT ?)"),
                  QStringLiteral("sid6"), 0, {kMostOrigins});
    mark.Release();
}

QList<Origin> SavedFrom(Database* db) {
    const QStringList rows = QueryHelpers::TextColumn(
        db,
        QStringLiteral("SELECT valor FROM verdcontrol WHERE descripcion = 'savedfrom' ORDER BY verid DESC "
                       "LIMIT ?"),
        QStringLiteral("sid7"), {kMostOrigins});
    QList<Origin> origins;
    for (const QString& row : rows) {
        const QJsonObject object = QJsonDocument::fromJson(row.toUtf8()).object();
        const QString id = object.value(QStringLiteral("id")).toString();
        origins.append({IsWellFormedId(id) ? id : QString(), object.value(QStringLiteral("file")).toString(),
                        object.value(QStringLiteral("results")).toString(),
                        object.value(QStringLiteral("invitations")).toString()});
    }
    return origins;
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
