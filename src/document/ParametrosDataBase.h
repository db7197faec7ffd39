// ParametrosDataBase: where the generated web survey keeps its answers, as the open document
// records it. It writes the 23 key/value rows of bdddconexionoriginal (the chosen server kind, the
// connection values of each kind and the table prefix), reads the kind list bddctipos, and writes
// the single row of bdddhttp (address, HTTP login and reply encoding of the results script); the
// settings are read through the survey's settings record (SurveySettings). An object keeps
// nothing between calls. Its statements join the document window's open transaction; a setter is
// applied whole or not at all, and no statement text carries a value.
#pragma once

#include <QList>
#include <QStringList>

#include "document/ServerKinds.h"
#include "document/SettingsTable.h"

class ParametrosDataBase : public SettingsTable {
  public:
    explicit ParametrosDataBase(Database* db) : SettingsTable(db) {}

    // Status codes of the server settings.
    static constexpr int kSinHost = -708;          // host empty
    static constexpr int kSinPrefijo = -709;       // table prefix empty
    static constexpr int kSinBaseDatos = -710;     // database (or SQLite file) name empty
    static constexpr int kSinDSN = -713;           // data source name empty
    static constexpr int kSinRuta = -715;          // database path empty
    static constexpr int kPrefijoNoValido = -716;  // table prefix not a plain identifier

    // ---- Results-server connection ----
    // Replaces the arrays' contents with the kinds (tdbid, name) in id order; 1.
    int ObtenerTiposDataBase(QList<int>& ids, QStringList& nombres);
    // Stores none (NULL) for a kind that a document brought in a text no kind has, such as "2abc"
    // or " 2", and keeps the first of several kind rows alone (SurveyDocument::NormalizeSettings): the one
    // that every reader reads. The number of values rewritten and rows removed.
    int NormalizarTipo();

    // Setters: store the kind and its values (a missing row is inserted); the other kinds' values
    // stay. The first empty required value gives its code and nothing is written.
    int InsertarConexionMySQL323Original(const QString& host, const QString& user, const QString& password,
                                         const QString& database, const QString& port, const QString& prefix);
    int InsertarConexionMySQL41xOriginal(const QString& host, const QString& user, const QString& password,
                                         const QString& database, const QString& port, const QString& prefix);
    int InsertarConexionPostgreOriginal(const QString& host, const QString& user, const QString& password,
                                        const QString& database, const QString& port, const QString& prefix);
    int InsertarConexionAccessDSNOriginal(const QString& dsn, const QString& password, const QString& prefix);
    int InsertarConexionAccessPathOriginal(const QString& path, const QString& password,
                                           const QString& prefix);
    int InsertarConexionMSSQLDSNOriginal(const QString& dsn, const QString& prefix);
    // Kind 8; the prefix is emptied.
    int InsertarConexionSQLiteOriginal(const QString& database);

    // One stored value of a kind, or the table prefix, as Find/Replace leaves it: the chosen kind
    // stays. 1 once stored; 0 for a key of no kind's value (the kind itself included) or one the
    // document holds no row of (nothing is written then). A server it changes is not one the
    // author entered (AgreedDestinations): it is asked about before the web survey names it.
    int ActualizarValor(const QString& key, const QString& value);

    // ---- HTTP access to the results script ----
    // Set the value in every row; a document without the row gets one holding this value. 1.
    int ActualizarEndIDHTTP(int endid);
    int ActualizarURLHTTP(const QString& url);
    int ActualizarPasswordHTTP(const QString& password);
    int ActualizarUsernameHTTP(const QString& username);
    // Adds a row (callers ask the settings record whether there is one and update it then). 1.
    int InsertarConexionHTTP(const QString& url, const QString& username, const QString& password, int endid);
    // The address, user name or password ("url", "username", "password") as Find/Replace leaves
    // it: 1 once stored; 0 for another column and for a document without the row (nothing is
    // written then). An address it changes is not one the author entered (AgreedDestinations):
    // it is asked about before the survey's key goes there.
    int ActualizarValorHTTP(const QString& column, const QString& value);

  private:
    // Stores the kind (ServerKinds) and its values, in the order of its setting keys.
    int StoreKind(int number, const QStringList& values);
    static int CheckPrefix(const QString& prefix);
    static int CheckServer(const QString& host, const QString& database, const QString& prefix);
    void WriteHttpValue(const char* column, const QVariant& value, const char* code);
};
