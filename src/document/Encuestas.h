// Encuestas: the survey's own settings in the open document. It writes the key/value rows of
// encdatributo (filters, invitation-only access and its texts, script file name, encoding,
// progress bar, numbering, Back button, point values, last download time) and the two script
// settings of htmdatributos, which every reader reads through the survey's settings record
// (SurveySettings), and puts received forms in order; it reads the last download time, the
// PHP-version and encoding catalogues, the stored structure fingerprint, and owns the HTML
// template rows of htmdtemplate. An object keeps no survey data: make
// one on the document window's connection for one task and drop it. Its statements join
// the window's open transaction; a writer of several rows is applied whole or not at all.
#pragma once

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QVariantList>

#include "document/SettingsTable.h"

class Encuestas : public SettingsTable {
  public:
    explicit Encuestas(Database* db) : SettingsTable(db) {}

    // Status codes of the download-time operations.
    static constexpr int kSinFecha = -412;               // no date object was given
    static constexpr int kSinSincronizacion = -413;      // no download time is stored
    static constexpr int kNombreArchivoNoValido = -414;  // the script file name is refused
    // Status codes of InsertarHTMLTemplate.
    static constexpr int kSinNombreTemplate = -1;     // the template's name is empty
    static constexpr int kSinParametros = -2;         // no parameter is given
    static constexpr int kParametrosDesparejos = -3;  // the parameters' arrays are not in step

    // Why a script file name is refused (ModFuncionesGenerales::IsScriptFileName).
    static QString kmsgNombreArchivoNoValido();

    // ---- Survey parameters (encdatributo) ----
    // Read through the survey's settings record (SurveySettings), written here.

    // Puts each yes/no and date setting that a document brought in another form into the form
    // the program writes (SurveyDocument::NormalizeSettings); the number of values rewritten.
    int NormalizarAjustes();
    // The start of the last download as the record reads it: a UTC date and time of the stored
    // clock reading, as the date limits are (SurveySettings::DateOf). Without a date kSinFecha.
    // kSinSincronizacion, date untouched, when none is stored (or no date is).
    int ObtenerFechaUltimaSincronizacion(QDateTime* fecha);
    // Stores the start of the results download; kSinFecha without a (valid) date.
    int ActualizarFechaUltimaSincronizacion(const QDateTime* fecha);

    // Writers; each answers 1 once every value is stored (a missing row is inserted). The script
    // file name becomes a file of the web survey's folder: a name that IsScriptFileName refuses
    // is not stored (kNombreArchivoNoValido).
    // An invalid date stores NULL: no limit on that side.
    int ActualizarFiltro(bool filtroIP, bool filtroCookie, bool filtroFecha, const QString& mensajeIPCookie,
                         const QDateTime& desde, const QDateTime& hasta, const QString& mensajeFecha);
    int ActualizarProgreso(bool progreso);
    int ActualizarNombreArchivo(const QString& nombreArchivo);
    int ActualizarEncodings(bool usarEncoding, int endid);
    int ActualizarTipoInvitacion(bool porInvitacion, const QString& mensajeAntesCampo,
                                 const QString& mensajeParaInvitar, const QString& mensajeErrorLogin,
                                 const QString& mensajeYaContesto, const QString& mensajeContinuarDespues);
    int ActualizarTipoCuestionario(bool cuestionario);
    int ActualizarPreguntasEnumeradas(bool enumeradas);
    int ActualizarContinuarEncuesta(bool continuar);
    int ActualizarBotonBack(bool botonBack);
    // One of the survey's texts (SurveySettings: the filters' messages and the invitation page's
    // texts) as Find/Replace leaves it: 1 once stored, 0 for a key that is no such text or that the
    // document holds no row of (nothing is written then).
    int ActualizarTexto(const QString& key, const QString& value);

    // "r,g,b" in decimal, each 0 to 255.
    static QString DescomponerColor(const QColor& color);

    // ---- Script settings and catalogues ----
    // version: a phpid as decimal text; finDeLinea: "Windows" or "UNIX".
    int ActualizarParametrosPHP(const QString& version, const QString& finDeLinea);
    // Replaces the arrays' contents with the PHP versions in phpid order; -1 when there is none.
    int ObtenerVersionPHP(QList<int>& ids, QStringList& versiones);
    // Appends the text encodings (endid, name) after what the arrays hold; 1.
    int ObtenerTiposEncoding(QList<int>& ids, QStringList& nombres);
    // The structure fingerprint stored with the survey at its last save, as the record reads it;
    // empty when none is.
    QString ClaveMD5();

    // ---- HTML template rows (htmdtemplate) ----
    int BorrarHTMLTemplate();
    // Stores the template's name and one row per parameter. Values are texts; a picture
    // (QImage, QPixmap) or bytes (QByteArray) stand for the package's own default file and are
    // never stored: a "fileselect" parameter without a text is stored as NULL. -1 empty name,
    // -2 no parameter, -3 arrays not in step; nothing is written then.
    int InsertarHTMLTemplate(const QString& nombreTemplate, const QStringList& nombres,
                             const QVariantList& valores, const QStringList& tipos,
                             const QList<bool>& privados);
    // Fill the dictionary with name -> decoded value (a null value for NULL or empty); the
    // public reader leaves out the parameters the package marks private. -1 when nothing is
    // read, or without a dictionary.
    int ObtenerParametrosHTMLTemplatePublicos(Diccionario* parametros);
    int ObtenerParametrosHTMLTemplate(Diccionario* parametros);

  private:
    friend struct EncuestasTestAccess;

    static QColor ComponerColor(const QString& texto);
    static int DescomponerColorPrivado(const QColor& color, QString& texto);
    int ActualizarTextosControles(const QString& nombreArchivo, const QString& botonSiguiente,
                                  const QString& valorRequerido);

    // A stored text of the key in the form the program writes (SurveySettings): a flag as is or
    // "True"/"False", a date as is, trimmed or a null value for none; any other key's text as is.
    static QVariant NormalizedSetting(const QString& key, const QString& stored);
    void WriteSurveyKey(const char* key, const QVariant& value, const char* code);
    // The rows that some documents lack and that are inserted by a count first.
    void WriteCountedKey(const char* key, const QVariant& value, const QString& countCode,
                         const QString& updateCode, const QString& insertCode);
    int ReadTemplateRows(Diccionario* parametros, const QString& select);
};
