/*
 * Inserts one row into verdcontrol with a single statement whose subquery works out the next
 * verid, so no separate read is needed: an empty table gives coalesce(NULL, 0) + 1 = 1.
 */
#include "document/ControlRows.h"

#include "common/platform/PlatformServices.h"
#include "common/sql/ModExecutesQuerysSQLite.h"

namespace ControlRows {

void Add(Database* db, const char* descripcion, const QString& valor, const char* code) {
    ModExecutesQuerysSQLite::SQLExecutePro(
        db,
        QStringLiteral("INSERT INTO verdcontrol (verid, descripcion, valor, fecha) VALUES ((SELECT "
                       "coalesce(max(verid), 0) + 1 FROM verdcontrol), ?, ?, ?)"),
        QString::fromLatin1(code), 0,
        {QString::fromLatin1(descripcion), valor,
         Platform::SystemClock().Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
}

}  // namespace ControlRows
