// SurveyAccessKey: the reading of the stored key.
#include "document/SurveyAccessKeyStored.h"

#include <algorithm>

#include "common/sql/QueryHelpers.h"

namespace SurveyAccessKey {

bool IsWellFormedKey(const QString& key) {
    if (key.size() != 32) {
        return false;
    }
    // Spelled-out ranges keep out upper-case A to F and the digits of other scripts.
    return std::all_of(key.begin(), key.end(), [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
               (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
    });
}

QString Stored(Database* db) {
    const QStringList rows = QueryHelpers::TextColumn(
        db, QStringLiteral("SELECT valor FROM verdcontrol WHERE descripcion = 'accesskey'"),
        QStringLiteral("sak1"));
    // Testing the size first keeps first() off an empty list. Two rows count as no key, just as
    // one malformed row does, and Ensure then makes a new one.
    return rows.size() == 1 && IsWellFormedKey(rows.first()) ? rows.first() : QString();
}

}  // namespace SurveyAccessKey
