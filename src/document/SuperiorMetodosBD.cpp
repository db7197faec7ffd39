#include "document/SuperiorMetodosBD.h"

#include "common/ModExecutesQuerysSQLite.h"

QString SuperiorMetodosBD::AddSlashesLite(const QString& text) {
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (c == QLatin1Char('\'')) {
            out += QStringLiteral("''");
        } else if (c.unicode() != 0) {
            out += c;
        }
    }
    return out;
}

void SuperiorMetodosBD::Ejecutar(const QString& sql, const QString& code, const SqlParams& params) {
    Query = sql;
    if (DBLite == nullptr) {
        throw NilObjectException(QStringLiteral("table object without a database"));
    }
    ModExecutesQuerysSQLite::SQLExecutePro(DBLite, Query, code, 0, params);
}

std::unique_ptr<RecordSet> SuperiorMetodosBD::Seleccionar(const QString& sql, const QString& code,
                                                         const SqlParams& params) {
    Query = sql;
    if (DBLite == nullptr) {
        throw NilObjectException(QStringLiteral("table object without a database"));
    }
    return ModExecutesQuerysSQLite::SQLSelectPro(DBLite, Query, code, 0, params);
}

qint64 SuperiorMetodosBD::EnteroDe(const QString& sql, const QString& code, const SqlParams& params) {
    auto rows = Seleccionar(sql, code, params);
    if (!rows || rows->EndOfFile()) {
        return 0;
    }
    return rows->Column(0).Int64Value();
}

int SuperiorMetodosBD::Autonumerico(const QString& table, const QString& column, const QString& code) {
    rs = Seleccionar(QStringLiteral("SELECT max(") + column + QStringLiteral(") as n FROM ") + table, code);
    if (!rs || rs->EndOfFile()) {
        return 1;
    }
    return rs->Field(QStringLiteral("n")).IntegerValue() + 1;
}

SuperiorMetodosBD::OperationSavepoint::OperationSavepoint(SuperiorMetodosBD& owner) : owner_(owner) {
    if (owner_.DBLite == nullptr) {
        throw NilObjectException(QStringLiteral("table object without a database"));
    }
    ModExecutesQuerysSQLite::SQLExecutePro(owner_.DBLite, QStringLiteral("SAVEPOINT tabla"),
                                           QStringLiteral("sp1"));
}

SuperiorMetodosBD::OperationSavepoint::~OperationSavepoint() {
    if (!open_) {
        return;
    }
    // A failure is on its way to the caller; these two only undo and must not raise. When the
    // database ended the whole transaction itself, the savepoint is gone and they do nothing.
    owner_.rs.reset();
    owner_.DBLite->Execute(QStringLiteral("ROLLBACK TO tabla"));
    owner_.DBLite->Execute(QStringLiteral("RELEASE tabla"));
    owner_.DBLite->RestoreTransaction();
}

void SuperiorMetodosBD::OperationSavepoint::Release() {
    ModExecutesQuerysSQLite::SQLExecutePro(owner_.DBLite, QStringLiteral("RELEASE tabla"),
                                           QStringLiteral("sp2"));
    open_ = false;
}
