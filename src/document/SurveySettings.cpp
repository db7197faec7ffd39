/*
 * Turns the rows of a survey document's settings tables into one SurveySettings record. The
 * Read...Part functions fill one area of the record each; those over key/value tables load the
 * table into a KeyRows and pass single values through the static parsers, so a missing or
 * malformed row ends as an empty or default field, not an error. Read runs all six parts on one
 * record, while ReadSurvey, ReadScript and ReadControl run a single part and leave the rest at the
 * defaults. The kFlags table links yes/no keys to fields and drives both the reading loop and the
 * Flag accessors. Nothing here writes to the database.
 */
#include "document/SurveySettings.h"

#include <QHash>
#include <algorithm>
#include <span>

#include "common/platform/Exceptions.h"
#include "common/sql/ModExecutesQuerysSQLite.h"

namespace {

using ModExecutesQuerysSQLite::SQLSelectPro;

// A key without a row and a row holding NULL both end as the empty text, so the parsers below need
// no check of their own for either.
QString TextOf(const QVariant& stored) {
    return stored.isValid() && !stored.isNull() ? stored.toString() : QString();
}

// The rows of a key/value table by key: the first row of each key, in the table's row order, is
// its value (a null value for NULL). Keys are compared whole, as stored.
class KeyRows {
  public:
    // Loads the whole table in one query, so later lookups cost no SQL. The table and column names
    // go into the statement as text, not as bound values, so they must be fixed identifiers from
    // the code.
    KeyRows(Database* db, const char* table, const char* keyColumn, const char* code) {
        auto rows = SQLSelectPro(db,
                                 QStringLiteral("SELECT %2, valor FROM %1 ORDER BY rowid")
                                     .arg(QLatin1String(table), QLatin1String(keyColumn)),
                                 QString::fromLatin1(code));
        for (; !rows->EndOfFile(); rows->MoveNext()) {
            const QString key = rows->Column(0).StringValue();
            const FieldValue valor = rows->Column(1);
            // The first row wins even when its value is NULL: rows ("endid", "2") and ("endid",
            // "5") give "2", and a NULL before the "5" would give no value.
            if (!values_.contains(key)) {
                values_.insert(key, valor.IsNull() ? QVariant() : valor.Value());
            }
        }
    }
    // Tells a stored NULL from an absent key; Value returns an invalid QVariant for both.
    bool Has(const QString& key) const { return values_.contains(key); }
    QVariant Value(const QString& key) const { return values_.value(key); }
    QString Text(const QString& key) const { return TextOf(values_.value(key)); }
    QString Text(const char* key) const { return Text(QLatin1String(key)); }

  private:
    QHash<QString, QVariant> values_;
};

// Fills the fields kept in encdatributo. Dates, flags and the encoding go through their parsers,
// while the messages and the file name are taken untrimmed, as blanks in them may be wanted.
void ReadSurveyPart(Database* db, SurveySettings& settings) {
    const KeyRows survey(db, "encdatributo", "descripcion", "c2m7q1");
    for (const QString& key : SurveySettings::FlagKeys()) {
        // Flag returns a reference to the field, so this assignment fills the record. A key
        // without a row reads as off, which is how botonback starts: ArmarEstructuraVacia writes
        // no row for it.
        settings.Flag(key) = SurveySettings::ReadFlag(survey.Value(key));
    }
    settings.fechaDesde = SurveySettings::ReadDate(survey.Value(QStringLiteral("fechadesde")));
    settings.fechaHasta = SurveySettings::ReadDate(survey.Value(QStringLiteral("fechahasta")));
    settings.fechaUltimaActualizacion =
        SurveySettings::ReadDate(survey.Value(QStringLiteral("fechaultimaactualizacion")));
    settings.filtroErrorFecha = survey.Text("filtroerrorfecha");
    settings.filtroErrorCookieIp = survey.Text("filtroerrorcookieip");
    settings.filtroMensajeAntesCampo = survey.Text("filtromensajeantescampo");
    settings.filtroMensajeParaInvitar = survey.Text("filtromensajeparainvitar");
    settings.filtroErrorLoginInvitacion = survey.Text("filtroerrorlogininvitacion");
    settings.filtroErrorContestoInvitacion = survey.Text("filtroerrorcontestoinvitacion");
    settings.filtroContinueSurveyDespues = survey.Text("filtrocontinuesurveydespues");
    settings.nombreArchivo = survey.Text("nombrearchivo");
    settings.endid = SurveySettings::ReadEncoding(survey.Value(QStringLiteral("endid")));
}

void ReadScriptPart(Database* db, SurveySettings& settings) {
    const KeyRows script(db, "htmdatributos", "descripcion", "c2m6q1");
    // Asks for the rows, not their values: a phpversion row holding NULL still counts as stored,
    // although phpVersion then stays empty.
    settings.phpStored =
        script.Has(QStringLiteral("phpversion")) || script.Has(QStringLiteral("phpendofline"));
    settings.phpVersion = script.Text("phpversion");
    settings.phpEndOfLine = script.Text("phpendofline");
    settings.paginaFuente = script.Text("paginafuente");
    settings.paginaTamano = script.Text("paginatamano");
    settings.paginaColor = script.Text("paginacolor");
    settings.preguntaFuente = script.Text("preguntafuente");
    settings.preguntaTamano = script.Text("preguntatamano");
    settings.preguntaColor = script.Text("preguntacolor");
    settings.respuestaFuente = script.Text("respuestafuente");
    settings.respuestaTamano = script.Text("respuestatamano");
    settings.respuestaColor = script.Text("respuestacolor");
    settings.fondoEvaluacionColor1 = script.Text("fondoevaluacioncolor1");
    settings.fondoEvaluacionColor2 = script.Text("fondoevaluacioncolor2");
}

void ReadControlPart(Database* db, SurveySettings& settings) {
    const KeyRows control(db, "verdcontrol", "descripcion", "c2m10q1");
    // CrearTablas writes no "clave" row, so a document fresh from it reads as the empty text here.
    settings.claveMD5 = control.Text("clave");
}

// Reads the values of all kinds from one load of the table, then picks the chosen one. The loop
// must come first, because StoredServer looks the chosen kind up in storedServers.
void ReadServerPart(Database* db, SurveySettings& settings) {
    const KeyRows stored(db, "bdddconexionoriginal", "atributo", "c5m18q1");
    for (const ServerKinds::Kind& kind : ServerKinds::All()) {
        SurveySettings::Server values;
        // The kind decides which fields are filled; those its family does not use, such as the
        // host of a SQLite file, stay empty.
        for (const auto& [key, field] : SurveySettings::ServerFields(kind)) {
            values.*field = stored.Text(key);
        }
        // Appended for each kind, even when all its values are empty: StoredServer relies on the
        // list having the positions of ServerKinds::All().
        settings.storedServers.append(values);
    }
    settings.tablePrefix = stored.Text(ServerKinds::PrefixKey());
    settings.serverKind = SurveySettings::ReadKind(stored.Value(QStringLiteral("databasetype")));
    if (settings.serverKind != nullptr) {
        settings.server = settings.StoredServer(settings.serverKind->number);
    }
}

// Takes the first row of bdddhttp alone. Without a row the fields keep their defaults, so
// resultsEndid is -1 there, but 0 when a row holds no usable encoding.
void ReadResultsPart(Database* db, SurveySettings& settings) {
    auto rows =
        SQLSelectPro(db, QStringLiteral("SELECT url, username, password, endid FROM bdddhttp ORDER BY rowid"),
                     QStringLiteral("c5m22q1"));
    settings.resultsStored = !rows->EndOfFile();
    if (settings.resultsStored) {
        settings.resultsUrl = SurveySettings::ReadAddress(rows->Column(0).Value());
        settings.resultsUser = rows->Column(1).StringValue();
        settings.resultsPassword = rows->Column(2).StringValue();
        settings.resultsEndid = SurveySettings::ReadEncoding(rows->Column(3).Value());
    }
}

// The address is trimmed; login, password and e-mail texts are kept to the last blank. Other keys
// of the table, such as "host" or "extra", are loaded but not put in the record.
void ReadInvitationsPart(Database* db, SurveySettings& settings) {
    const KeyRows invitations(db, "invdparametros", "descripcion", "c23m3q1");
    settings.invitationUrl = SurveySettings::ReadAddress(invitations.Value(QStringLiteral("url")));
    settings.invitationUser = invitations.Text("urluser");
    settings.invitationPassword = invitations.Text("urlpass");
    settings.emailFrom = invitations.Text("emailfrom");
    settings.emailSubject = invitations.Text("emailsubject");
    settings.emailBody = invitations.Text("emailbody");
}

}  // namespace

namespace {

// Each yes/no setting: its key in encdatributo and the field that holds it.
struct FlagSetting {
    const char* key;
    bool SurveySettings::*field;
};
// A new yes/no setting needs a row here besides its field: without it ReadSurveyPart leaves the
// field at its default and Flag throws for the key.
constexpr FlagSetting kFlags[] = {
    {"filtroip", &SurveySettings::filtroIp},
    {"filtrocookie", &SurveySettings::filtroCookie},
    {"filtrofecha", &SurveySettings::filtroFecha},
    {"progreso", &SurveySettings::progreso},
    {"usarencoding", &SurveySettings::usarEncoding},
    {"invitacion", &SurveySettings::invitacion},
    {"cuestionario", &SurveySettings::cuestionario},
    {"preguntasenumeradas", &SurveySettings::preguntasEnumeradas},
    {"continuarencuesta", &SurveySettings::continuarEncuesta},
    {"botonback", &SurveySettings::botonBack},
};

}  // namespace

// Built from kFlags on the first call and kept until the program ends, so callers may hold the
// reference.
const QStringList& SurveySettings::FlagKeys() {
    static const QStringList keys = [] {
        QStringList all;
        for (const FlagSetting& flag : kFlags) {
            all << QLatin1String(flag.key);
        }
        return all;
    }();
    return keys;
}

// Finds the key in kFlags and returns the field itself, so an assignment to the result changes the
// record. "progreso" gives the field progreso; "Progreso" matches nothing and throws.
bool& SurveySettings::Flag(const QString& key) {
    for (const FlagSetting& flag : kFlags) {
        if (key == QLatin1String(flag.key)) {
            return this->*flag.field;
        }
    }
    throw KeyNotFoundException(QStringLiteral("no yes/no setting has the key \"%1\"").arg(key));
}

// Reuses the search of the other overload. The cast is harmless because the value is copied out
// and nothing is written through the reference.
bool SurveySettings::Flag(const QString& key) const {
    return const_cast<SurveySettings*>(this)->Flag(key);
}

// " true " is on; "1", "yes" and a missing value are off.
bool SurveySettings::ReadFlag(const QVariant& stored) {
    return TextOf(stored).trimmed().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

// The text is parsed and then compared with the number written back: "2" passes, while "02" parses
// as 2 but differs from "2" and gives null. Empty text fails the parse itself.
const ServerKinds::Kind* SurveySettings::ReadKind(const QVariant& stored) {
    const QString text = TextOf(stored);
    bool number = false;
    const ServerKinds::Kind* kind = ServerKinds::Find(text.toInt(&number));
    // Only the number as the program writes it: a sign, blanks, leading zeros, a fraction, an
    // exponent or letters after it name no kind.
    return number && kind != nullptr && text == QString::number(kind->number) ? kind : nullptr;
}

// Stricter than ReadFlag, since it does not trim: " True" reads as on but is not a form of the
// program.
bool SurveySettings::IsProgramFlag(const QString& stored) {
    return stored.isEmpty() || stored.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
           stored.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0;
}

// Returns the trimmed text itself, not a reformatted date, so "2024-05-01" stays a date alone.
// "2024-02-30" names no day and gives the empty text.
QString SurveySettings::ReadDate(const QVariant& stored) {
    const QString text = TextOf(stored).trimmed();
    return DateOf(text).isValid() ? text : QString();
}

// Splits at the first blank: "2024-05-01 10:30:00" gives that time, "2024-05-01" gives 00:00. Text
// with a trailing blank has an empty time part and is invalid, which is why ReadDate trims before
// calling.
QDateTime SurveySettings::DateOf(const QString& limit) {
    // Read as a reading of a clock that has no summer time: a date and time that this computer's
    // clock skips (the hour it puts forward) is a date and time all the same.
    const qsizetype blank = limit.indexOf(QLatin1Char(' '));
    const QDate date = QDate::fromString(blank < 0 ? limit : limit.left(blank), QStringLiteral("yyyy-MM-dd"));
    const QTime time =
        blank < 0 ? QTime(0, 0) : QTime::fromString(limit.mid(blank + 1), QStringLiteral("HH:mm:ss"));
    return date.isValid() && time.isValid() ? QDateTime(date, time, Qt::UTC) : QDateTime();
}

QString SurveySettings::ReadAddress(const QVariant& stored) {
    return TextOf(stored).trimmed();
}

// Unlike ReadKind it accepts leading zeros: "007" gives 7, while "+7" and "7.0" give 0.
int SurveySettings::ReadEncoding(const QVariant& stored) {
    const QString text = TextOf(stored).trimmed();
    // Digits alone, as the program writes the catalogue's number; a sign, a fraction or letters
    // after the number name no encoding.
    if (text.isEmpty() || text.size() > 9 ||
        !std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        return 0;
    }
    // At most nine digits get here, so the largest value is 999999999, which fits an int and
    // cannot overflow.
    return text.toInt();
}

// Pairs keys and fields by position, so the field lists below must follow the key order of
// ServerKinds::SettingKeys. The prefix is taken out first because it would shift the pairs and
// belongs to no single kind.
QList<std::pair<QString, QString SurveySettings::Server::*>> SurveySettings::ServerFields(
    const ServerKinds::Kind& kind) {
    QStringList keys = ServerKinds::SettingKeys(kind);
    keys.removeAll(ServerKinds::PrefixKey());
    QList<QString Server::*> fields;
    switch (kind.family) {
        case ServerKinds::Family::MySql:
        case ServerKinds::Family::PostgreSql:
            fields = {&Server::host, &Server::user, &Server::password, &Server::port, &Server::database};
            break;
        case ServerKinds::Family::Sqlite:
            fields = {&Server::database};
            break;
        case ServerKinds::Family::None:
            fields = {&Server::database, &Server::password};
            break;
    }
    QList<std::pair<QString, QString Server::*>> pairs;
    // Stops at the shorter list: a kind of no family with a single key gets the database field and
    // no password.
    for (qsizetype i = 0; i < keys.size() && i < fields.size(); ++i) {
        pairs.append({keys.at(i), fields.at(i)});
    }
    return pairs;
}

// Finds the position of the kind in ServerKinds::All() and takes the entry at the same position.
// The size check covers records whose server part was not read, such as those of ReadSurvey, whose
// list is empty.
SurveySettings::Server SurveySettings::StoredServer(int kind) const {
    const std::span<const ServerKinds::Kind> kinds = ServerKinds::All();
    for (size_t i = 0; i < kinds.size(); ++i) {
        if (kinds[i].number == kind && static_cast<qsizetype>(i) < storedServers.size()) {
            return storedServers.at(static_cast<qsizetype>(i));
        }
    }
    return {};
}

ServerKinds::Family SurveySettings::ServerFamily() const {
    return serverKind == nullptr ? ServerKinds::Family::None : serverKind->family;
}

// The parts fill separate fields, so none depends on another having run. An exception from one of
// them leaves the caller without a record, not with a half-filled one.
SurveySettings SurveySettings::Read(Database* db) {
    SurveySettings settings;
    ReadSurveyPart(db, settings);
    ReadScriptPart(db, settings);
    ReadServerPart(db, settings);
    ReadResultsPart(db, settings);
    ReadInvitationsPart(db, settings);
    ReadControlPart(db, settings);
    return settings;
}

// The fields of the other parts keep their defaults: serverKind is null and resultsEndid is -1,
// which says nothing about what the document stores there.
SurveySettings SurveySettings::ReadSurvey(Database* db) {
    SurveySettings settings;
    ReadSurveyPart(db, settings);
    return settings;
}

SurveySettings SurveySettings::ReadScript(Database* db) {
    SurveySettings settings;
    ReadScriptPart(db, settings);
    return settings;
}

SurveySettings SurveySettings::ReadControl(Database* db) {
    SurveySettings settings;
    ReadControlPart(db, settings);
    return settings;
}
