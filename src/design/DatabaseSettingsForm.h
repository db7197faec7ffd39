// DatabaseSettingsForm: what the "Database Settings" window edits, apart from the window: the
// database server that keeps the web survey's answers (a kind of ServerKinds), its connection
// values and the prefix of its tables, read from and written to the document's server settings
// (ParametrosDataBase). The window holds one Fields and an engine id and only moves them between
// its controls and the operations here: the engine list, the page each engine shows, the loading,
// the checks of OK in their order and the storing.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "common/platform/Outcome.h"

class Database;

namespace DatabaseSettingsForm {

struct Engine {
    int id = 0;
    QString name;  // as the document's catalogue names it
};

// The engine's entry as the window lists it: the catalogue's name, and for the entry that serves
// MariaDB (whose name gives MySQL versions only) the words that say so.
QString Shown(const Engine& engine);

// The texts of the window's ten entry fields.
struct Fields {
    QString host;
    QString user;
    QString password;
    QString database;
    QString port;
    QString access;
    QString accessPassword;
    QString mssqlDsn;
    QString sqliteDb;
    QString prefix;
};

// The engine id that asks Load for the stored engine.
inline constexpr int kMotorGuardado = 0;

// The engines offered: the document's catalogue by id, without the kinds no web survey of this
// program speaks to (Access, SQL Server, HTTP): the kinds of a ServerKinds family.
QList<Engine> Engines(Database* db);
// The page of fields the engine shows (0 servers, 1 Access, 2 SQL Server, 3 SQLite); -1 when the
// shown page stays.
int Page(int engine);
// Whether the prefix row is shown: every engine but SQLite.
bool ShowsPrefix(int engine);

// The prefix proposed for a survey file without stored settings.
QString DefaultPrefix(const QString& surveyFileName);

// Fills the fields of the engine (kMotorGuardado: the stored engine) from the stored settings, the prefix
// included; without stored settings empties the connection fields (the SQLite file's name stays)
// and proposes the default prefix. Returns the stored engine, 0 when none is stored; *engine
// receives the engine loaded.
int Load(Database* db, int* engine, const QString& surveyFileName, Fields& fields);

// Why OK refuses the entries for the engine, in the order the checks run, as a stop box
// (Refused); no message when they may be stored. The storing's own refusals (host, database)
// come from Save.
Outcome Check(int engine, const Fields& fields);
// Checks, then writes the engine's settings in the document's open transaction, all or nothing.
// Done once stored, otherwise the stop box saying why not. The message never carries an
// entered value.
Outcome Save(Database* db, int engine, const Fields& fields);

QString kTitulodataBase();
QString kstTipoBaseDatos();
QString kstHostDataBase();
QString kstPuertoDataBase();
QString kstOpcionalPuertoMySQL();
QString kstUsuarioDataBase();
QString kstClaveDataBase();
QString kstDataBase();
QString kstNombreDSN();
QString kstPathDataBase();
QString kPrefijoTablas();

QString kErrorPrefijoBD();
QString kErrorPuertoEntreValores();
QString kErrorPrefijoValido();
// A prefix that starts with anything but a letter, and one longer than a table name allows.
QString kErrorPrefijoEmpiezaConLetra();
QString kErrorPrefijoLargo();
QString kErrorHostNoPuedeSerVacioText();
QString kErrorNombreBDNoPuedeSerVacioText();
QString kErrorInsertandoBaseDatos();

}  // namespace DatabaseSettingsForm
