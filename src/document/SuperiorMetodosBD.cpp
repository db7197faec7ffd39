/*
 * Runs the SQL of the table classes behind shared checks. Ejecutar and BeginChange first pass
 * through RefuseReadOnly, which throws when the connection is missing or the document is
 * read-only, while reads test the connection alone and so still work on a read-only document. New
 * ids come from Autonumerico, which reads the column's maximum and leaves the bounds to NextId.
 */
#include "document/SuperiorMetodosBD.h"

#include <algorithm>
#include <limits>

#include "common/platform/PlatformServices.h"
#include "common/sql/ModExecutesQuerysSQLite.h"
#include "common/sql/QueryHelpers.h"

QString SuperiorMetodosBD::kErrorArchivoSoloLectura() {
    return LocalText("App.kErrorArchivoSoloLectura",
                     "Error: This file is read only, this operation is not permitted.");
}

QString SuperiorMetodosBD::AddSlashesLite(const QString& text) {
    return QueryHelpers::EscapedLiteral(text);
}

void SuperiorMetodosBD::RefuseReadOnly() const {
    // The null test must come first, as IsReadOnly is called through this pointer.
    if (DBLite == nullptr) {
        throw NilObjectException(QStringLiteral("table object without a database"));
    }
    if (DBLite->IsReadOnly()) {
        throw ZuzidarIvedudException(kErrorArchivoSoloLectura());
    }
}

Savepoint SuperiorMetodosBD::BeginChange() {
    RefuseReadOnly();
    return Savepoint(DBLite);
}

void SuperiorMetodosBD::Ejecutar(const QString& sql, const QString& code, const SqlParams& params) {
    RefuseReadOnly();
    ModExecutesQuerysSQLite::SQLExecutePro(DBLite, sql, code, 0, params);
}

std::unique_ptr<RecordSet> SuperiorMetodosBD::Seleccionar(const QString& sql, const QString& code,
                                                          const SqlParams& params) {
    if (DBLite == nullptr) {
        throw NilObjectException(QStringLiteral("table object without a database"));
    }
    return ModExecutesQuerysSQLite::SQLSelectPro(DBLite, sql, code, 0, params);
}

int SuperiorMetodosBD::NextId(qint64 largest) {
    constexpr qint64 kLast = std::numeric_limits<int>::max() - 1;
    // Clamping happens in 64 bits, before the narrowing cast, so the + 1 cannot overflow: 41 gives
    // 42, while 3000000000 is cut to 2147483646 and gives 2147483647.
    return static_cast<int>(std::clamp<qint64>(largest, std::numeric_limits<int>::min(), kLast)) + 1;
}

int SuperiorMetodosBD::Autonumerico(const QString& table, const QString& column, const QString& code) {
    if (DBLite == nullptr) {
        throw NilObjectException(QStringLiteral("table object without a database"));
    }
    // Both names enter the statement text unquoted, so they must be valid SQL identifiers.
    return NextId(QueryHelpers::Int64Of(
        DBLite, QStringLiteral("SELECT max(") + column + QStringLiteral(") as n FROM ") + table, code));
}
