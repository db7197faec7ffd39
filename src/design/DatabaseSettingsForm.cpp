#include "design/DatabaseSettingsForm.h"

#include "common/platform/Exceptions.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/StorageFault.h"
#include "common/text/ColorHelpers.h"
#include "common/text/InputChecks.h"
#include "document/DocumentChange.h"
#include "document/ParametrosDataBase.h"
#include "document/ServerKinds.h"
#include "document/SurveyEditingChecks.h"
#include "document/SurveySettings.h"

namespace DatabaseSettingsForm {

namespace {

using ServerKinds::Family;

bool Offered(int id) {
    return ServerKinds::FamilyOf(id) != Family::None;
}

bool EsSqlite(int engine) {
    return ServerKinds::FamilyOf(engine) == Family::Sqlite;
}

// The entry fields that show an engine's stored values, from each value of the record's.
QList<std::pair<QString Fields::*, QString SurveySettings::Server::*>> FieldsOf(int engine) {
    using Server = SurveySettings::Server;
    switch (ServerKinds::FamilyOf(engine)) {
        case Family::MySql:
        case Family::PostgreSql:
            return {{&Fields::host, &Server::host},
                    {&Fields::user, &Server::user},
                    {&Fields::password, &Server::password},
                    {&Fields::database, &Server::database},
                    {&Fields::port, &Server::port}};
        case Family::Sqlite:
            return {{&Fields::sqliteDb, &Server::database}};
        case Family::None:
            break;
    }
    // Access keeps its name and its password; SQL Server its data source name alone.
    if (engine == ServerKinds::kMsSqlDsn) {
        return {{&Fields::mssqlDsn, &Server::database}};
    }
    if (engine == ServerKinds::kAccessDsn || engine == ServerKinds::kAccessPath) {
        return {{&Fields::accessPassword, &Server::password}, {&Fields::access, &Server::database}};
    }
    return {};
}

// Why a prefix that is no plain identifier is refused, in the user's terms: the message names
// the rule the prefix breaks, not only the characters allowed.
QString PrefixRefusal(const QString& prefix) {
    const QChar first = prefix.isEmpty() ? QChar() : prefix.front();
    const bool letter = (first >= QLatin1Char('a') && first <= QLatin1Char('z')) ||
                        (first >= QLatin1Char('A') && first <= QLatin1Char('Z'));
    if (!letter) {
        // A blank or a symbol in front is as much an invalid character as a digit is.
        const bool digit = first >= QLatin1Char('0') && first <= QLatin1Char('9');
        return digit ? kErrorPrefijoEmpiezaConLetra() : kErrorPrefijoValido();
    }
    for (const QChar c : prefix) {
        const bool allowed = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                             (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                             (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_');
        if (!allowed) {
            return kErrorPrefijoValido();
        }
    }
    return kErrorPrefijoLargo();
}

}  // namespace

QList<Engine> Engines(Database* db) {
    QList<int> ids;
    QStringList names;
    ParametrosDataBase(db).ObtenerTiposDataBase(ids, names);
    QList<Engine> engines;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        if (Offered(ids.at(i))) {
            engines << Engine{ids.at(i), names.at(i)};
        }
    }
    return engines;
}

QString Shown(const Engine& engine) {
    return engine.id == ServerKinds::kMySql41x
               ? LocalText("DatabaseSettingsForm.kTambienMariaDB", "%1, MariaDB").arg(engine.name)
               : engine.name;
}

int Page(int engine) {
    switch (ServerKinds::FamilyOf(engine)) {
        case Family::MySql:
        case Family::PostgreSql:
            return 0;
        case Family::Sqlite:
            return 3;
        case Family::None:
            break;
    }
    switch (engine) {
        case ServerKinds::kAccessDsn:
        case ServerKinds::kAccessPath:
            return 1;
        case ServerKinds::kMsSqlDsn:
            return 2;
        default:
            return -1;
    }
}

bool ShowsPrefix(int engine) {
    return !EsSqlite(engine);
}

QString DefaultPrefix(const QString& surveyFileName) {
    return ModFuncionesOV::ValidarArchivoPrefijoTablas(surveyFileName);
}

int Load(Database* db, int* engine, const QString& surveyFileName, Fields& fields) {
    // The server the generator and the agreement gate read: the survey's settings record. Another
    // engine than the stored one shows the values stored for it, which its OK keeps.
    const SurveySettings settings = SurveySettings::Read(db);
    const int storedKind = settings.serverKind == nullptr ? 0 : settings.serverKind->number;
    if (*engine == kMotorGuardado) {
        *engine = storedKind;
    }
    if (storedKind != 0) {
        const SurveySettings::Server stored = settings.StoredServer(*engine);
        for (const auto& [field, value] : FieldsOf(*engine)) {
            fields.*field = stored.*value;
        }
        fields.prefix = settings.tablePrefix;
        return storedKind;
    }
    for (QString Fields::*field :
         {&Fields::host, &Fields::user, &Fields::password, &Fields::database, &Fields::port,
          &Fields::accessPassword, &Fields::access, &Fields::mssqlDsn}) {
        (fields.*field).clear();
    }
    fields.prefix = DefaultPrefix(surveyFileName);
    return 0;
}

Outcome Check(int engine, const Fields& fields) {
    if (fields.prefix.isEmpty() && !EsSqlite(engine)) {
        return WithMessage(Outcome::State::Refused, kErrorPrefijoBD(), ModMensajes::kStopIcon);
    }
    if (!fields.port.isEmpty()) {
        bool number = false;
        const int port = fields.port.toInt(&number);
        if (!number || !ModFuncionesOV::VerificarNumeroPuertoBaseDatos(port)) {
            return WithMessage(Outcome::State::Refused, kErrorPuertoEntreValores(), ModMensajes::kStopIcon);
        }
    }
    // The prefix goes unquoted into the server's SQL: a prefix that starts with a digit breaks
    // the tables on PostgreSQL, so only a plain name passes.
    if (!fields.prefix.isEmpty() && !ModFuncionesGenerales::IsPlainIdentifier(fields.prefix)) {
        return WithMessage(Outcome::State::Refused, PrefixRefusal(fields.prefix), ModMensajes::kStopIcon);
    }
    return {};
}

Outcome Save(Database* db, int engine, const Fields& f) {
    if (Outcome refusal = Check(engine, f); refusal.state == Outcome::State::Refused) {
        return refusal;
    }
    int status = 0;
    try {
        ParametrosDataBase settings(db);
        switch (engine) {
            case ServerKinds::kMySql323:
                status = settings.InsertarConexionMySQL323Original(f.host, f.user, f.password, f.database,
                                                                   f.port, f.prefix);
                break;
            case ServerKinds::kMySql41x:
                status = settings.InsertarConexionMySQL41xOriginal(f.host, f.user, f.password, f.database,
                                                                   f.port, f.prefix);
                break;
            case ServerKinds::kPostgreSql:
                status = settings.InsertarConexionPostgreOriginal(f.host, f.user, f.password, f.database,
                                                                  f.port, f.prefix);
                break;
            case ServerKinds::kSqlite:
                status = settings.InsertarConexionSQLiteOriginal(f.sqliteDb);
                break;
            default:
                break;
        }
    } catch (const DBStructureException& failure) {
        // The database's reason alone: the statement's values (a password) stay out of sight.
        return WithMessage(Outcome::State::Failed,
                           StorageFault::TextoO(failure, kErrorInsertandoBaseDatos() + QLatin1Char('\n') +
                                                             failure.DatabaseMessage()),
                           ModMensajes::kStopIcon);
    }
    if (status > 0) {
        DocumentChange::Announce(db, DocumentChange::Changed, DocumentChange::Element::Settings);
        return Done();
    }
    switch (status) {
        case ParametrosDataBase::kSinHost:
            return WithMessage(Outcome::State::Refused, kErrorHostNoPuedeSerVacioText(),
                               ModMensajes::kStopIcon);
        case ParametrosDataBase::kSinBaseDatos:
            return WithMessage(Outcome::State::Refused, kErrorNombreBDNoPuedeSerVacioText(),
                               ModMensajes::kStopIcon);
        case ParametrosDataBase::kSinPrefijo:
            return WithMessage(Outcome::State::Refused, kErrorPrefijoBD(), ModMensajes::kStopIcon);
        case ParametrosDataBase::kPrefijoNoValido:
            return WithMessage(Outcome::State::Refused, PrefixRefusal(f.prefix), ModMensajes::kStopIcon);
        default:
            return WithMessage(Outcome::State::Failed, kErrorInsertandoBaseDatos(), ModMensajes::kStopIcon);
    }
}

#define ORVENDA_DB_TEXT(name, english)                                    \
    QString name() {                                                      \
        return LocalText("winParametrosBaseDatosDiseno." #name, english); \
    }

ORVENDA_DB_TEXT(kTitulodataBase, "Database Settings")
ORVENDA_DB_TEXT(kstTipoBaseDatos, "Database Engine:")
ORVENDA_DB_TEXT(kstHostDataBase, "Hostname:")
ORVENDA_DB_TEXT(kstPuertoDataBase, "Port:")
ORVENDA_DB_TEXT(kstOpcionalPuertoMySQL, "(Optional)")
ORVENDA_DB_TEXT(kstUsuarioDataBase, "Username:")
ORVENDA_DB_TEXT(kstClaveDataBase, "Password:")
ORVENDA_DB_TEXT(kstDataBase, "Database:")
ORVENDA_DB_TEXT(kstNombreDSN, "DSN Name:")
ORVENDA_DB_TEXT(kstPathDataBase, "Path:")
ORVENDA_DB_TEXT(kPrefijoTablas, "Tables Prefix:")
ORVENDA_DB_TEXT(kErrorPrefijoBD, "Error: The tables must have a prefix.")
// The shared port check stops at 65535, the last port there is.
ORVENDA_DB_TEXT(kErrorPuertoEntreValores, "Error: Port number must be from 1024 to 65535.")
ORVENDA_DB_TEXT(
    kErrorPrefijoValido,
    "Error: The table prefix has invalid characters. Only be alphanumeric characters from \"a\" to "
    "\"z\" and \"0\" to \"9\".")
ORVENDA_DB_TEXT(kErrorPrefijoEmpiezaConLetra,
                "Error: The table prefix must begin with a letter from \"a\" to \"z\", not with a digit.")
ORVENDA_DB_TEXT(kErrorPrefijoLargo, "Error: The table prefix can have at most 32 characters.")
ORVENDA_DB_TEXT(kErrorHostNoPuedeSerVacioText, "Error: Hostname must be filled.")
ORVENDA_DB_TEXT(kErrorNombreBDNoPuedeSerVacioText, "Error: The Database field must be filled.")
ORVENDA_DB_TEXT(kErrorInsertandoBaseDatos, "Error: Unable to save the database settings, please try again.")

#undef ORVENDA_DB_TEXT

}  // namespace DatabaseSettingsForm
