#include "document/SurveyAccessKey.h"
#include "document/DocumentChange.h"

#include <QRandomGenerator>
#include <algorithm>
#include <array>

#include "common/platform/PlatformServices.h"
#include "common/sql/ModExecutesQuerysSQLite.h"
#include "common/sql/QueryHelpers.h"
#include "document/Encuestas.h"

using ModExecutesQuerysSQLite::SQLExecutePro;

namespace SurveyAccessKey {

namespace {

// A stored key is exactly what NewKey makes; anything else (a hand-edited or damaged row) would
// only let a weaker or broken key reach the server, so it counts as none.
bool IsWellFormed(const QString& key) {
    if (key.size() != 32) {
        return false;
    }
    return std::all_of(key.begin(), key.end(), [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
               (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
    });
}

}  // namespace

QString NewKey() {
    std::array<quint32, 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    QString key;
    for (const quint32 word : words) {
        key += QStringLiteral("%1").arg(word, 8, 16, QLatin1Char('0'));
    }
    return key;
}

QString Stored(Database* db) {
    const QStringList rows = QueryHelpers::TextColumn(
        db, QStringLiteral("SELECT valor FROM verdcontrol WHERE descripcion = 'accesskey'"),
        QStringLiteral("sak1"));
    return rows.size() == 1 && IsWellFormed(rows.first()) ? rows.first() : QString();
}

namespace {

void Store(Database* db, const QString& key) {
    // One row, whatever was there before.
    Forget(db);
    SQLExecutePro(db,
                  QStringLiteral("INSERT INTO verdcontrol (verid, descripcion, valor, fecha) VALUES ((SELECT "
                                 "coalesce(max(verid), 0) + 1 FROM verdcontrol), 'accesskey', ?, ?)"),
                  QStringLiteral("sak2"), 0,
                  {key, Platform::SystemClock().Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
    DocumentChange::Announce(db, DocumentChange::Changed, DocumentChange::Element::Settings);
}

QString StoreNew(Database* db, bool* made) {
    const QString key = NewKey();
    Store(db, key);
    if (made != nullptr) {
        *made = true;
    }
    return key;
}

}  // namespace

QString Ensure(Database* db, bool* made) {
    if (made != nullptr) {
        *made = false;
    }
    if (QString key = Stored(db); !key.isEmpty()) {
        return key;
    }
    return StoreNew(db, made);
}

bool MayKeep(Database* db) {
    if (Stored(db).isEmpty()) {
        return false;
    }
    return QueryHelpers::Int64Of(db,
                                 QStringLiteral("SELECT EXISTS (SELECT 1 FROM ovusers) OR "
                                                "EXISTS (SELECT 1 FROM ovinvitations)"),
                                 QStringLiteral("sak4")) != 0;
}

QString ForPublication(Database* db, bool keepPublished, bool* made) {
    if (made != nullptr) {
        *made = false;
    }
    if (keepPublished && MayKeep(db)) {
        return Stored(db);
    }
    return StoreNew(db, made);
}

void PutBack(Database* db, const QString& key) {
    if (key.isEmpty()) {
        Forget(db);
    } else {
        Store(db, key);
    }
}

QString Presented(Database* db) {
    const QString key = Stored(db);
    return key.isEmpty() ? Encuestas(db).ClaveMD5() : key;
}

void Forget(Database* db) {
    SQLExecutePro(db, QStringLiteral("DELETE FROM verdcontrol WHERE descripcion = 'accesskey'"),
                  QStringLiteral("sak3"));
}

}  // namespace SurveyAccessKey
