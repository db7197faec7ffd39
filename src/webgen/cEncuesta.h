// cEncuesta: the survey reader of survey-level values for the survey check and the web
// generators. It reads the survey settings with their filters and messages, the structure
// fingerprint, the server database of the web survey (kind, connection values, table prefix,
// table names and their CREATE and INSERT statements) and the survey's look (template page and
// values, fonts, sizes and colours). Frame: SurveyReaderFrame. Topic files:
// cEncuestaServidor.cpp (server database), cEncuestaPlantilla.cpp (template and style values).
#pragma once

#include <QHash>
#include <QString>
#include <initializer_list>

#include "document/ServerKinds.h"
#include "webgen/SurveyReaderFrame.h"

class cEncuesta : public SurveyReaderFrame {
  public:
    explicit cEncuesta(Database* database) : SurveyReaderFrame(database) {}

    // ---- Survey settings (encdatributo, verdcontrol, htmdatributos) ----
    QString FiltroFechaDesde();
    QString FiltroFechaHasta();
    QString FiltroErrorFecha();
    // The structure fingerprint stored at the last passed survey check.
    QString SurveyHash();
    // The key the program presents to the survey's script (SurveyAccessKey::Presented).
    QString SurveyKey();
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
    QString FiltroInvitacionesMensajeContinueDespues();

    // ---- Server database of the web survey (bdddconexionoriginal) ----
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

    // The INSERT of one attribute/value row of the control table; both texts are written as SQL
    // string values of the server (quotes doubled; on MySQL backslashes too).
    QString MySQLInsertHashControl(const QString& atributo, const QString& valor);
    QString PostgreSQLInsertHashControl(const QString& atributo, const QString& valor);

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
    // valor of the row whose descripcion is the key (any letter case).
    FieldValue Ajuste(const QString& tabla, const char* clave, const char* failure);
    // A survey setting of encdatributo as text; a flag and a date limit as the survey's settings
    // record reads them (SurveySettings), failing with the failure's name.
    QString Texto(const char* clave, const char* failure);
    bool Bandera(const char* clave, const char* failure);
    QString LimiteFecha(const char* clave, const char* failure);
    // A value of bdddconexionoriginal.
    QString ValorConexion(const QString& atributo, const char* failure);
    // The kind's own value of a setting (the kind's key stem and the ending, such as "mysql41x"
    // and "host") when the stored kind is of the family; else the empty text, nothing read.
    QString ValorDelTipo(ServerKinds::Family family, const char* terminacion, const char* failure);
    QString StoredPrefix();
    QString PrefixedName(const char* word);
    QString CreateMySQL(const char* word);
    QString CreatePostgreSQL(const char* word);
    static QString InsertControl(const QString& tabla, const QString& atributo, const QString& valor,
                                 bool backslashEscapes);
    QString Estilo(const char* clave, const char* failure);
    QString Tamano(const char* clave, const char* failure);
    // The page with each "%%name%%" whose name (case-folded) the values hold replaced by its
    // value, as is; longest is the longest name they hold. Left to right, a replaced placeholder
    // ends where its closing marks end.
    static QString FillPlaceholders(const QString& page, const QHash<QString, QString>& values,
                                    qsizetype longest);
};
