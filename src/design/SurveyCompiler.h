// SurveyCompiler: the survey check that a survey must pass before its web survey is written, and
// the short check of the flowchart window. Each run appends its result lines to the caller's two
// parallel arrays (a status code and a message per line: 1 error, 2 warning, 4 passed) and
// answers whether no error was found. It reads the open document through the survey readers and
// its own queries, inside the document's open transaction; the only write is the refreshed
// structure fingerprint at the end of a passed full check.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "webgen/cEncuesta.h"
#include "webgen/cPaginas.h"

class SurveyCompiler {
  public:
    static constexpr int kError = 1;
    static constexpr int kAviso = 2;
    static constexpr int kCorrecto = 4;

    // The name of the file whose presence in the program's folder makes an endless cycle of the
    // page paths a warning instead of an error.
    static QString kMarkerFileName() { return QStringLiteral("bypass2357.txt"); }

    explicit SurveyCompiler(Database* db);

    // The full check: server settings, pages, paths, conditions, filters, validations, script
    // file name, final-page addresses and HTML template. A pass refreshes the fingerprint and
    // ends with the closing success line.
    bool Compile(QList<int>& codigos, QStringList& mensajes);
    // The page structure and the conditions only; it writes nothing.
    bool CompileDiagram(QList<int>& codigos, QStringList& mensajes);

    static QString kResultadoScriptNoHayConexionesCreadas();
    static QString kResultadoScriptMySQLHostname();
    static QString kResultadoScriptMySQLDatabase();
    static QString kResultadoScriptMySQLUsername();
    static QString kResultadoScriptMySQLPrefix();
    static QString kResultadoScriptPostgreHostname();
    static QString kResultadoScriptPostgreDatabase();
    static QString kResultadoScriptPostgreUsername();
    static QString kResultadoScriptpostgrePrefix();
    static QString kResultadoScriptSQLiteDatabase();
    static QString kResultadoScriptErrorValorVacio();
    static QString kResultadoScriptMinimumNumberOfPages();
    static QString kResultadoScriptErrorMasDeUnaPagina();
    static QString kResultadoScriptSurveyFinishedFinalPage();
    static QString kResultadoScriptErrorCaminoPaginaFinal();
    static QString kResultadoScriptSurveyCaminoCiclico();
    static QString kResultadoScriptErrorCaminoCiclico();
    static QString kResultadoScriptReglas();
    static QString kResultadoScriptReglasRespuestasIncompletas();
    static QString kResultadoScriptReglasRespuestasMismaPagina();
    static QString kResultadoScriptValoresValidaciones();
    static QString kResultadoScriptErrorValoresValidacionesVacios();
    static QString kResultadoArchivoScript();
    static QString kRequiereNombreArchivoScript();
    static QString kResultadoPaginasFinales();
    static QString kResultadoPaginasFinalesFaltaURL();
    static QString kTemplateArchivoNoExisteBorrarDatos();
    static QString kResultadoScriptMensajeContinuaCreacion();
    static QString kResultadoScriptSinErroresDiagrama();
    // A database kind the web survey cannot use, and a table prefix that is no plain name.
    static QString kResultadoScriptTipoBaseDatosDesconocido();
    static QString kResultadoScriptPrefijoNoValido();
    // The warning of a survey that lets invitees continue later with the saved message left empty.
    static QString kResultadoContinuarDespues();
    static QString kResultadoContinuarDespuesSinMensaje();

  private:
    // One run's lines, appended to the caller's arrays, and whether an error was found.
    struct Run {
        QList<int>& codigos;
        QStringList& mensajes;
        bool error = false;
        void Line(int codigo, const QString& mensaje);
    };

    void CheckServer(Run& run);
    // A server setting: "label OK." when filled in, else "label Empty Field" as an error.
    void CheckSetting(Run& run, const QString& label, const QString& value);
    void CheckPrefix(Run& run, const QString& label);
    // Steps shared by both checks: page count, required answers, page path and conditions.
    void CheckStructure(Run& run);

    bool MasDeUnaPagina();
    bool ReglasObligatorioRespuesta();
    int CaminoCorrectoPaginaFinal();
    bool ReglasPorRespuestaIncompletas();
    bool ReglasporRespuestaMismaPagina();
    bool RequiereMensajeErrorFiltroFecha();
    bool RequiereMensajeErrorFiltroCookieIP();
    // Continuing later is offered (by invitation) and the message a respondent reads after saving is empty.
    bool ContinuarSinMensaje();
    bool FechaFinMayorFechaInicio();
    // Appends the names of the questions whose range validation has neither bound; true when
    // such a validation exists (named or not).
    bool ValoresValidacionesVacios(QStringList& nombres);
    bool NombreArchivoScriptVacio();
    bool PaginaFinalConURLAsignado();
    bool PoseeHTMLTemplate();
    static bool MarkerFilePresent();

    Database* DBSQLite;
    cEncuesta encuesta;
    cPaginas paginas;
};
