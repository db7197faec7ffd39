// SurveySettings: the survey's stored settings as one record, read one way: the yes/no and date
// settings of the survey (encdatributo), the server its web survey stores answers on (the kind and
// values of bdddconexionoriginal), the results address and login (bdddhttp) and the invitation
// address and login (invdparametros). The windows' forms, the download, the invitation runs and
// the agreement gates take these values from here; the survey check and the web generator, which
// ask one value at a time, from the settings classes' one-value readers (Encuestas::Bandera and
// LimiteFecha, ParametrosDataBase::ObtenerTipo), which read the same rows with the same parse. So
// what a gate judges is what the generator or the request uses.
//
// Each setting has one parse, and it accepts the forms the program writes. A document from
// somebody else may bring other forms ("2abc" for a kind, " True" for a flag); opened for writing,
// the document gets the program's form of each once (Normalize), so that no reader is left to
// guess. A read-only document keeps its texts, and the parse gives every reader the value
// Normalize would have stored.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "common/text/ColorHelpers.h"
#include "document/ServerKinds.h"

class Database;

struct SurveySettings {
    // ---- The survey's yes/no settings ----
    bool filtroIp = false;
    bool filtroCookie = false;
    bool filtroFecha = false;
    bool progreso = false;
    bool usarEncoding = false;
    bool invitacion = false;
    bool cuestionario = false;
    bool preguntasEnumeradas = false;
    bool continuarEncuesta = false;
    bool botonBack = false;
    // The date filter's limits in a form the program writes ("yyyy-MM-dd HH:mm:ss", or the date
    // alone of older documents); empty for no limit on that side.
    QString fechaDesde;
    QString fechaHasta;

    // ---- The answer server ----
    // Null while no kind is stored, and for a stored text that names no kind.
    const ServerKinds::Kind* serverKind = nullptr;
    // The stored values of every kind's keys (SettingKeys), texts or null values.
    Diccionario serverValues;

    // ---- The addresses, as the requests use them (blanks around them cut) ----
    QString resultsUrl;
    QString resultsUser;
    QString resultsPassword;
    QString invitationUrl;
    QString invitationUser;
    QString invitationPassword;

    // The kind's own value (the kind's key stem and an ending: "host", "user", "pass", "port",
    // "db"); empty without a kind or for a kind of no family.
    QString ServerValue(const char* ending) const;
    // The family of generated code that speaks to the kind (None without one).
    ServerKinds::Family ServerFamily() const;

    static SurveySettings Read(Database* db);
    // One part of the record, read as Read reads it, for a caller that needs no more: the server's
    // kind (null for none) with its values, the results' address, the invitations' address.
    static const ServerKinds::Kind* ReadServer(Database* db, Diccionario* values);
    static QString ReadResultsUrl(Database* db);
    static QString ReadInvitationUrl(Database* db);
    bool operator==(const SurveySettings&) const = default;

    // The keys of the yes/no settings in encdatributo, and the one field of each.
    static const QStringList& FlagKeys();
    bool& Flag(const QString& key);
    bool Flag(const QString& key) const;

    // The one parse of each kind of setting. A flag is on for "True" in any letter case, blanks
    // around it aside; anything else is off.
    static bool ReadFlag(const QVariant& stored);
    // "True" or "False" in any letter case, or empty: the forms the program has written.
    static bool IsProgramFlag(const QString& stored);
    // The kind of a stored "databasetype": the decimal number the program writes, nothing else;
    // null for none (NULL, empty, 0) and for any other text.
    static const ServerKinds::Kind* ReadKind(const QVariant& stored);
    // A date limit in the program's form; a text that is no date is no limit.
    static QString ReadDate(const QVariant& stored);
    // The date and time of a limit as ReadDate gives it (invalid for none).
    static QDateTime DateOf(const QString& limit);
    static QString ReadAddress(const QVariant& stored);

    // Puts every yes/no, date and kind setting that is not in a form the program writes into the
    // form its parse reads, inside the open transaction: a flag becomes "True" or "False", a date
    // with blanks around it loses them, a date that is none and a kind that names none become NULL.
    // The number of values rewritten; nothing is written for a document in order. (An address
    // needs none: its one parse cuts the blanks, and nothing else is read two ways.)
    static int Normalize(Database* db);
};
