// SurveySettings: the survey's stored settings as one record, and the one reading of the rows that
// hold them: the survey's own settings (encdatributo: the yes/no and date settings, the filter and
// invitation texts, the script file name, the encoding and the last download's time), the script
// settings and the template's look (the PHP version and line ends, the fonts, sizes and colours of
// htmdatributos), the server its web survey stores answers on (the kind and the values of
// bdddconexionoriginal), the results address, login and reply encoding (bdddhttp), the invitation
// address, login and e-mail (invdparametros) and the structure fingerprint (verdcontrol). Every reader of
// these settings takes them from here: the windows' forms, the menus, the reports, the survey check, the web
// generator, the download, the invitation runs and the agreement gates. So what a gate judges is what the
// generator writes or the request uses, and a setting reads alike everywhere. The settings
// classes (Encuestas, ParametrosDataBase, InvitacionesParametros) write them.
//
// A key is matched whole (no pattern, no letter case); where a document holds a key twice, its
// first row (in the table's row order) is the setting. Each setting has one parse, and it accepts
// the forms the program writes. A document from somebody else may bring other forms ("2abc" for a
// kind, " True" for a flag); opened for writing, the document gets the program's form of each
// once (SurveyDocument::NormalizeSettings), so that no reader is left to guess. A read-only
// document keeps its texts, and the parse gives every reader the value that would have been stored.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>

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
    // alone of older documents); empty for no limit on that side. They are dates and times of the
    // web server's clock, never of this computer's: read as the texts they are.
    QString fechaDesde;
    QString fechaHasta;
    // The start of the last results download, in the same form: a reading of this computer's
    // clock, read as the limits are (DateOf); empty while none is stored.
    QString fechaUltimaActualizacion;

    // ---- The survey's texts, as stored (NULL as the empty text) ----
    QString filtroErrorFecha;     // the date filter's message
    QString filtroErrorCookieIp;  // the IP and cookie filters' message
    // The invitation page: the code field's label, the words that ask for a code, a wrong code, an
    // invitee who has answered, and continuing later.
    QString filtroMensajeAntesCampo;
    QString filtroMensajeParaInvitar;
    QString filtroErrorLoginInvitacion;
    QString filtroErrorContestoInvitacion;
    QString filtroContinueSurveyDespues;
    QString nombreArchivo;  // the survey script's file name
    // The web survey's text encoding: an endid of the encoding catalogue, the whole number the
    // program writes (blanks around it aside); 0 for none and for a text that is no such number.
    int endid = 0;

    // ---- The script settings ----
    bool phpStored = false;  // a row of either is there
    QString phpVersion;      // a phpid as decimal text
    QString phpEndOfLine;    // "Windows" or "UNIX"
    // The HTML template's look, as stored: the font, size and colour of the pages' texts, of the
    // questions' and of the answers', and the two background colours of a matrix's rows.
    QString paginaFuente;
    QString paginaTamano;
    QString paginaColor;
    QString preguntaFuente;
    QString preguntaTamano;
    QString preguntaColor;
    QString respuestaFuente;
    QString respuestaTamano;
    QString respuestaColor;
    QString fondoEvaluacionColor1;
    QString fondoEvaluacionColor2;

    // ---- The structure fingerprint (verdcontrol), which a survey without its access key
    // presents to its script ----
    QString claveMD5;

    // ---- The answer server ----
    // One kind's stored values: a server's host, user, password, port and database; a SQLite
    // file's name as the database; for the kinds of no family their first value (a data source or
    // a path) as the database and the second as the password.
    struct Server {
        QString host;
        QString user;
        QString password;
        QString port;
        QString database;
        bool operator==(const Server&) const = default;
    };
    // Null while no kind is stored, and for a stored text that names no kind.
    const ServerKinds::Kind* serverKind = nullptr;
    // The chosen kind's values (empty without a kind) and the table prefix, which every kind shares.
    Server server;
    QString tablePrefix;
    // Every kind's stored values, chosen or not, in the order of ServerKinds::All().
    QList<Server> storedServers;

    // The stored values of the kind of that number (empty for an unknown number).
    Server StoredServer(int kind) const;
    // The family of generated code that speaks to the kind (None without one).
    ServerKinds::Family ServerFamily() const;
    // The kind's keys in the order of ServerKinds::SettingKeys (the prefix aside), each with the
    // field that holds its value.
    static QList<std::pair<QString, QString Server::*>> ServerFields(const ServerKinds::Kind& kind);

    // ---- The results, as the download uses them ----
    bool resultsStored = false;  // the document holds their row
    QString resultsUrl;          // blanks around it cut
    QString resultsUser;
    QString resultsPassword;
    int resultsEndid = -1;  // the encoding of the replies' extra texts; -1 without the row

    // ---- The invitations, as the runs use them ----
    QString invitationUrl;  // blanks around it cut
    QString invitationUser;
    QString invitationPassword;
    QString emailFrom;
    QString emailSubject;
    QString emailBody;

    // Reads every setting. A statement the database refuses raises its DBStructureException.
    static SurveySettings Read(Database* db);
    // The survey's own settings and texts alone (encdatributo; the other parts stay empty), read
    // as Read reads them, for a reader that asks once per question.
    static SurveySettings ReadSurvey(Database* db);
    // The script settings and the template's look alone (htmdatributos), and the structure
    // fingerprint alone (verdcontrol), read likewise, for a reader that asks afresh each time.
    static SurveySettings ReadScript(Database* db);
    static SurveySettings ReadControl(Database* db);
    bool operator==(const SurveySettings&) const = default;

    // The keys of the yes/no settings in encdatributo, and the one field of each (one table of
    // both); a key that names no yes/no setting raises KeyNotFoundException.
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
    // A date limit in the program's form, blanks around it cut; a text that is no date is no limit.
    static QString ReadDate(const QVariant& stored);
    // The date and time a limit (as ReadDate gives it) names, as a UTC date and time of the same
    // wall-clock reading (invalid for none): the local clock's summer-time gaps take no limit away,
    // and two limits compare as the times they name (a date alone stands for its midnight).
    static QDateTime DateOf(const QString& limit);
    static QString ReadAddress(const QVariant& stored);
    // An encoding as it is stored (see endid).
    static int ReadEncoding(const QVariant& stored);
};
