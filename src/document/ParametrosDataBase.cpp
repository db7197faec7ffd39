/*
 * Stores where a survey's answers are kept and how its results are reached over HTTP. The server
 * is a set of key/value rows in bdddconexionoriginal: an Insertar method for a server kind tests
 * its values, then StoreKind writes the kind and its settings as one change. The HTTP access sits
 * in the columns of bdddhttp, written one at a time through WriteHttpValue or as a new row.
 * Methods that set a destination wrap the write in an AgreedDestinations::Entry; ActualizarValor
 * and ActualizarValorHTTP change stored values in place without one.
 */
#include "document/ParametrosDataBase.h"

#include "common/text/InputChecks.h"
#include "document/AgreedDestinations.h"
#include "document/ServerKinds.h"
#include "document/SurveySettings.h"

namespace {

const QString kConnectionTable = QStringLiteral("bdddconexionoriginal");
const QString kKeyColumn = QStringLiteral("atributo");

}  // namespace

// The two lists run in parallel: the name at an index belongs to the id at the same index. Both
// are emptied first, and the result is 1 even when the table has no rows.
int ParametrosDataBase::ObtenerTiposDataBase(QList<int>& ids, QStringList& nombres) {
    ids.clear();
    nombres.clear();
    auto rows =
        Seleccionar(QStringLiteral("SELECT * FROM bddctipos ORDER BY tdbid ASC"), QStringLiteral("c5m19q1"));
    for (; !rows->EndOfFile(); rows->MoveNext()) {
        ids << rows->Field(QStringLiteral("tdbid")).IntegerValue();
        nombres << rows->Field(QStringLiteral("tipo")).StringValue();
    }
    return 1;
}

// Leaves at most one databasetype row, holding a known kind or none, and returns how many rows it
// deleted or emptied. Three rows whose first names no kind give 3: two deleted, one set to NULL. A
// document with no such row gives 0.
int ParametrosDataBase::NormalizarTipo() {
    // Read first: a document in order is not written to, and holds no write lock for it.
    QList<qint64> rowids;
    QVariant first;
    // The cursor lives only as long as this loop, so it is closed before the deletes below touch
    // the same table.
    for (auto rows = Seleccionar(QStringLiteral("SELECT rowid, valor FROM bdddconexionoriginal WHERE "
                                                "atributo = 'databasetype' ORDER BY rowid"),
                                 QStringLiteral("c5m32q1"));
         !rows->EndOfFile(); rows->MoveNext()) {
        if (rowids.isEmpty()) {
            first = TextOrNull(rows->Field(QStringLiteral("valor")));
        }
        rowids << rows->Field(QStringLiteral("rowid")).Int64Value();
    }
    // None (NULL, empty or 0) and a kind's number are the forms the program writes.
    const QString stored = first.toString();
    // NULL, empty and "0" are tested before ReadKind because they name no kind and yet are valid;
    // without these tests a document with no server would be counted as changed.
    const bool odd = !first.isNull() && !stored.isEmpty() && stored != QLatin1String("0") &&
                     SurveySettings::ReadKind(stored) == nullptr;
    if (!odd && rowids.size() <= 1) {
        return 0;
    }
    AsOneChange([&] {
        // The first row is the kind every reader reads; a row after it is read by none.
        for (qsizetype i = 1; i < rowids.size(); ++i) {
            Ejecutar(QStringLiteral("DELETE FROM bdddconexionoriginal WHERE rowid = ?"),
                     QStringLiteral("c5m32q3"), {rowids.at(i)});
        }
        // A text that names no kind stores no server: the values it came with are used by nobody.
        if (odd) {
            Ejecutar(QStringLiteral("UPDATE bdddconexionoriginal SET valor = NULL WHERE rowid = ?"),
                     QStringLiteral("c5m32q2"), {rowids.first()});
        }
    });
    return static_cast<int>(rowids.size() - 1) + (odd ? 1 : 0);
}

// The prefix goes unquoted into the server's SQL and the generated PHP: only a plain name passes.
int ParametrosDataBase::CheckPrefix(const QString& prefix) {
    if (prefix.isEmpty()) {
        return kSinPrefijo;
    }
    if (!ModFuncionesGenerales::IsPlainIdentifier(prefix)) {
        return kPrefijoNoValido;
    }
    return 0;
}

// The refusals shared by the three database servers, in the order they are tested.
int ParametrosDataBase::CheckServer(const QString& host, const QString& database, const QString& prefix) {
    if (host.isEmpty()) {
        return kSinHost;
    }
    if (const int refused = CheckPrefix(prefix); refused < 0) {
        return refused;
    }
    if (database.isEmpty()) {
        return kSinBaseDatos;
    }
    return 0;
}

// The list handed to StoreKind is matched by position with the setting keys of the kind. Swapping
// two values here would still compile and would store each under the other's key.
int ParametrosDataBase::InsertarConexionMySQL323Original(const QString& host, const QString& user,
                                                         const QString& password, const QString& database,
                                                         const QString& port, const QString& prefix) {
    if (const int refused = CheckServer(host, database, prefix); refused < 0) {
        return refused;
    }
    return StoreKind(ServerKinds::kMySql323, {host, user, password, port, database, prefix});
}

// Takes the same six values as the 3.23 setter; the kind number passed on is what makes the
// difference, as StoreKind looks up the keys and statement codes by it.
int ParametrosDataBase::InsertarConexionMySQL41xOriginal(const QString& host, const QString& user,
                                                         const QString& password, const QString& database,
                                                         const QString& port, const QString& prefix) {
    if (const int refused = CheckServer(host, database, prefix); refused < 0) {
        return refused;
    }
    return StoreKind(ServerKinds::kMySql41x, {host, user, password, port, database, prefix});
}

int ParametrosDataBase::InsertarConexionPostgreOriginal(const QString& host, const QString& user,
                                                        const QString& password, const QString& database,
                                                        const QString& port, const QString& prefix) {
    if (const int refused = CheckServer(host, database, prefix); refused < 0) {
        return refused;
    }
    return StoreKind(ServerKinds::kPostgreSql, {host, user, password, port, database, prefix});
}

// A data source name stands in for host, port and database, so CheckServer does not apply: the
// name is tested first, then the prefix alone.
int ParametrosDataBase::InsertarConexionAccessDSNOriginal(const QString& dsn, const QString& password,
                                                          const QString& prefix) {
    if (dsn.isEmpty()) {
        return kSinDSN;
    }
    if (const int refused = CheckPrefix(prefix); refused < 0) {
        return refused;
    }
    return StoreKind(ServerKinds::kAccessDsn, {dsn, password, prefix});
}

int ParametrosDataBase::InsertarConexionAccessPathOriginal(const QString& path, const QString& password,
                                                           const QString& prefix) {
    if (path.isEmpty()) {
        return kSinRuta;
    }
    if (const int refused = CheckPrefix(prefix); refused < 0) {
        return refused;
    }
    return StoreKind(ServerKinds::kAccessPath, {path, password, prefix});
}

// This kind stores no password, so the list has two values; a longer one copied from another
// setter would shift the prefix away from its key.
int ParametrosDataBase::InsertarConexionMSSQLDSNOriginal(const QString& dsn, const QString& prefix) {
    if (dsn.isEmpty()) {
        return kSinDSN;
    }
    if (const int refused = CheckPrefix(prefix); refused < 0) {
        return refused;
    }
    return StoreKind(ServerKinds::kMsSqlDsn, {dsn, prefix});
}

// Takes the file alone, so neither CheckServer nor CheckPrefix runs.
int ParametrosDataBase::InsertarConexionSQLiteOriginal(const QString& database) {
    if (database.isEmpty()) {
        return kSinBaseDatos;
    }
    // A server that takes no prefix: the stored one is emptied.
    return StoreKind(ServerKinds::kSqlite, {database, QString()});
}

// number has to be one of the ServerKinds constants, because the kind found is dereferenced at
// once, and values needs an entry for each setting key, in key order.
int ParametrosDataBase::StoreKind(int number, const QStringList& values) {
    const ServerKinds::Kind& kind = *ServerKinds::Find(number);
    const QString codes = QString::fromLatin1(kind.setterCodes);
    const QStringList keys = ServerKinds::SettingKeys(kind);
    // Built before the first write and told of the entry after the last one. If a write throws,
    // Entered is not reached and the destination is not marked as entered.
    AgreedDestinations::Entry entry(DBLite, AgreedDestinations::Destination::AnswerServer);
    AsOneChange([&] {
        WriteKey(kConnectionTable, kKeyColumn, QStringLiteral("databasetype"), QString::number(kind.number),
                 codes + QLatin1Char('1'));
        // Code suffix 1 belongs to databasetype above, so the setting at index 0 gets 2, the next
        // 3, and so on.
        for (qsizetype i = 0; i < keys.size(); ++i) {
            WriteKey(kConnectionTable, kKeyColumn, keys.at(i), Text(values.at(i)),
                     codes + QString::number(i + 2));
        }
    });
    entry.Entered();
    return 1;
}

// Accepts a setting of whichever kind, not just the one the document uses now. Only the key is
// tested here; the value is stored as it comes.
int ParametrosDataBase::ActualizarValor(const QString& key, const QString& value) {
    bool known = key == ServerKinds::PrefixKey();
    for (const ServerKinds::Kind& kind : ServerKinds::All()) {
        known = known || ServerKinds::SettingKeys(kind).contains(key);
    }
    if (!known) {
        return 0;
    }
    Ejecutar(QStringLiteral("UPDATE bdddconexionoriginal SET valor = ? WHERE atributo = ?"),
             QStringLiteral("c24m2q2"), {Text(value), key});
    // Has to follow the UPDATE directly, as it reports on the latest statement. SQLite counts the
    // rows matched, so storing the same value again still gives 1; 0 means the document has no row
    // for the key, and none is inserted.
    return DBLite->Changes() > 0 ? 1 : 0;
}

// ---- HTTP access -----------------------------------------------------------------------------

int ParametrosDataBase::ActualizarEndIDHTTP(int endid) {
    WriteHttpValue("endid", endid, "c5m26q1");
    return 1;
}

// The address is a destination, so it is written between the start of an Entry and Entered; the
// login and endid setters have no need of that.
int ParametrosDataBase::ActualizarURLHTTP(const QString& url) {
    AgreedDestinations::Entry entry(DBLite, AgreedDestinations::Destination::Results);
    WriteHttpValue("url", Text(url), "c5m27q1");
    entry.Entered();
    return 1;
}

int ParametrosDataBase::ActualizarPasswordHTTP(const QString& password) {
    WriteHttpValue("password", Text(password), "c5m28q1");
    return 1;
}

int ParametrosDataBase::ActualizarUsernameHTTP(const QString& username) {
    WriteHttpValue("username", Text(username), "c5m29q1");
    return 1;
}

// column has to be one of the four names listed below: it becomes part of the statement text and
// also picks the slot in the new row. The UPDATE has no WHERE because the table is treated as a
// single row.
void ParametrosDataBase::WriteHttpValue(const char* column, const QVariant& value, const char* code) {
    const QString name = QLatin1String(column);
    Ejecutar(QStringLiteral("UPDATE bdddhttp SET %1 = ?").arg(name), QString::fromLatin1(code), {value});
    if (DBLite->Changes() > 0) {
        return;
    }
    // The table has no row yet: this value starts it, the texts it lacks are empty.
    QVariantList row{Text(QString()), Text(QString()), Text(QString()), QVariant()};
    const QStringList columns{QStringLiteral("url"), QStringLiteral("username"), QStringLiteral("password"),
                              QStringLiteral("endid")};
    row[columns.indexOf(name)] = value;
    Ejecutar(QStringLiteral("INSERT INTO bdddhttp (url, username, password, endid) VALUES (?, ?, ?, ?)"),
             QString::fromLatin1(code) + QStringLiteral("-insert"), row);
}

// Adds a row without looking for an existing one. The INSERT names no columns, so the values have
// to stand in the table's own column order.
int ParametrosDataBase::InsertarConexionHTTP(const QString& url, const QString& username,
                                             const QString& password, int endid) {
    AgreedDestinations::Entry entry(DBLite, AgreedDestinations::Destination::Results);
    Ejecutar(QStringLiteral("INSERT INTO bdddhttp VALUES (?, ?, ?, ?)"), QStringLiteral("c5m30q1"),
             {Text(url), Text(username), Text(password), endid});
    entry.Entered();
    return 1;
}

// endid is refused with 0 like an unknown column, since this takes texts only. Unlike
// WriteHttpValue it starts no row: with an empty table nothing is stored and the result is 0.
int ParametrosDataBase::ActualizarValorHTTP(const QString& column, const QString& value) {
    if (column != QLatin1String("url") && column != QLatin1String("username") &&
        column != QLatin1String("password")) {
        return 0;
    }
    // The column is one of the three names above, never data.
    Ejecutar(QStringLiteral("UPDATE bdddhttp SET %1 = ?").arg(column), QStringLiteral("c24m2q4"),
             {Text(value)});
    return DBLite->Changes() > 0 ? 1 : 0;
}
