// cEncuesta: the survey reader of survey-level values for the survey check and the web
// generators. The survey settings with their filters and messages, the script settings and the
// server database of the web survey (kind, connection values, table prefix) are the fields of the
// survey's settings record (SurveySettings), read once, at the first getter that needs it: what
// the agreement gate judged is what a generator writes, and every getter of one reader tells of
// the same settings. It also reads the structure fingerprint, makes the server's table names and
// their CREATE and INSERT statements, and reads the survey's look (template page and values,
// fonts, sizes and colours). Frame: SurveyReaderFrame. Topic files: cEncuestaServidor.cpp (server
// database), cEncuestaPlantilla.cpp (template and style values).
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <initializer_list>
#include <optional>
#include <utility>

#include "document/ServerKinds.h"
#include "document/SurveySettings.h"
#include "webgen/SurveyReaderFrame.h"

class cEncuesta : public SurveyReaderFrame {
  public:
    explicit cEncuesta(Database* database) : SurveyReaderFrame(database) {}

    // ---- Survey settings ----
    QString FiltroFechaDesde();
    QString FiltroFechaHasta();
    QString FiltroErrorFecha();
    // The structure fingerprint stored at the last passed survey check.
    QString SurveyHash();
    // The key the program presents to the survey's script (SurveyAccessKey::Presented).
    QString SurveyKey();
    // The id of the survey document that writes the web survey (SurveyIdentity::Stored): 32
    // hexadecimal digits, or empty for a document that has none yet.
    QString SurveyDocument();
    bool FiltroIp();
    bool FiltroCookie();
    QString FiltroErrorCookieIP();
    QString NombreArchivo();
    bool FiltroFecha();
    QString FinDeLinea();
    // 0: texts go out in the encoding CualEncoding; 1: as numeric character references.
    int HtmlNumerico();
    int CualEncoding();
    bool FiltroInvitaciones();
    QString FiltroInvitacionesEtiquetaCodigo();
    QString FiltroInvitacionesMensajeIngreseCodigo();
    QString FiltroInvitacionesMensajeErrorCodigo();
    QString FiltroInvitacionesMensajeYaParticipo();
    bool BarraProgreso();
    bool Cuestionario();
    bool PreguntasEnumeradas();
    bool ContinuarEncuesta();
    bool BotonBack();
    QString FiltroInvitacionesMensajeContinueDespues();

    // ---- Server database of the web survey ----
    int DatabaseType();
    // The family of generated code that speaks to the stored kind (ServerKinds).
    ServerKinds::Family ServerFamily();
    // The stored prefix when it is a plain identifier, else the empty text: table names and
    // statements never carry a prefix that could change what the server's SQL does.
    QString SQLTablePrefix();
    // True when a prefix is stored that SQLTablePrefix refuses to hand on.
    bool SQLTablePrefixRefused();
    // The values of the chosen kind (1 and 2 MySQL, 3 PostgreSQL, 8 SQLite); the empty text for
    // any other kind.
    QString MySQLHostname();
    QString MySQLUsername();
    QString MySQLPassword();
    QString MySQLPortnumber();
    QString MySQLDatabase();
    QString PostgreSQLHostname();
    QString PostgreSQLUsername();
    QString PostgreSQLPassword();
    QString PostgreSQLPortnumber();
    QString PostgreSQLDatabase();
    QString SQLiteDatabase();

    // Server table names: prefix + "_" + word on MySQL and PostgreSQL, the word alone on SQLite.
    QString MySQLTableUsers();
    QString MySQLTableAnswers();
    QString MySQLTableExtras();
    QString MySQLTableInvitations();
    QString MySQLTableControl();
    QString MySQLTableAnswersTmp();
    QString MySQLTableExtrasTmp();
    QString PostgreSQLTableUsers();
    QString PostgreSQLTableAnswers();
    QString PostgreSQLTableExtras();
    QString PostgreSQLTableInvitations();
    QString PostgreSQLTableControl();
    QString SQLiteTableUsers();
    QString SQLiteTableAnswers();
    QString SQLiteTableExtras();
    QString SQLiteTableInvitations();
    QString SQLiteTableControl();
    QString SQLiteTableAnswersTmp();
    QString SQLiteTableExtrasTmp();

    // "CREATE TABLE " + prefix + "_" + the column text of the table word in the named text piece
    // "MySQLCreateTable" or "PostgreSQLCreateTable".
    QString MySQLCreateTableUsers();
    QString MySQLCreateTableAnswers();
    QString MySQLCreateTableExtras();
    QString MySQLCreateTableInvitations();
    QString MySQLCreateTableControl();
    QString MySQLCreateTableAnswersTmp();
    QString MySQLCreateTableExtraAnswersTmp();
    QString PostgreSQLCreateTableUsers();
    QString PostgreSQLCreateTableAnswers();
    QString PostgreSQLCreateTableExtras();
    QString PostgreSQLCreateTableInvitations();
    QString PostgreSQLCreateTableControl();

    // The one INSERT of the control table's attribute/value rows; every text is written as an SQL
    // string value of the server (quotes doubled; on MySQL backslashes too).
    using FilasControl = QList<std::pair<QString, QString>>;
    QString MySQLInsertHashControl(const FilasControl& filas);
    QString PostgreSQLInsertHashControl(const FilasControl& filas);
    QString MySQLInsertHashControl(const QString& atributo, const QString& valor) {
        return MySQLInsertHashControl(FilasControl{{atributo, valor}});
    }
    QString PostgreSQLInsertHashControl(const QString& atributo, const QString& valor) {
        return PostgreSQLInsertHashControl(FilasControl{{atributo, valor}});
    }

    // ---- Template and style values ----
    // The chosen package's page HTML with every parameter placeholder (%%name%%, any letter
    // case) filled; the empty text when no package can be loaded.
    QString PlantillaHTML();
    // The survey's value of one template parameter (the name in any letter case); the empty text
    // when it has none.
    QString ValorDesdeHTMLTemplate(const QString& nombre);
    QString MatrizColorFilaImpar();
    QString MatrizColorFilaPar();
    QString PreguntasFuente();
    // The sizes are signed: a "+" is put in front of a size without a sign.
    QString PreguntasTamano();
    QString PreguntasColor();
    QString RespuestasFuente();
    QString RespuestasTamano();
    QString RespuestasColor();
    QString PaginasFuente();
    QString PaginasTamano();
    QString PaginasColor();

  protected:
    // DBStructureException whose message is the failure name in hexadecimal character codes.
    [[noreturn]] void Fallar(const QString& failure) const override;

  private:
    // The survey's settings record, read at the first call; a failed read raises the failure of
    // the getter that asked (Fallar).
    const SurveySettings& Ajustes(const char* failure);
    // The chosen kind's value when the kind is of the family; else the empty text.
    QString ValorDelTipo(ServerKinds::Family family, QString SurveySettings::Server::*value);
    QString StoredPrefix();
    QString PrefixedName(const char* word);
    QString CreateMySQL(const char* word);
    QString CreatePostgreSQL(const char* word);
    static QString InsertControl(const QString& tabla, const FilasControl& filas, bool backslashEscapes);
    // A look setting as the record reads it, afresh (a size with its sign, "+" when it has none).
    QString Estilo(QString SurveySettings::*campo, const char* failure);
    QString Tamano(QString SurveySettings::*campo, const char* failure);
    // The page with each "%%name%%" whose name (case-folded) the values hold replaced by its
    // value, as is; longest is the longest name they hold. Left to right, a replaced placeholder
    // ends where its closing marks end.
    static QString FillPlaceholders(const QString& page, const QHash<QString, QString>& values,
                                    qsizetype longest);

    std::optional<SurveySettings> ajustes_;
};
