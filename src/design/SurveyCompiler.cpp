#include "design/SurveyCompiler.h"

#include <QDir>
#include <QFileInfo>

#include "common/platform/PlatformServices.h"
#include "common/sql/ModExecutesQuerysSQLite.h"
#include "common/sql/QueryHelpers.h"
#include "common/text/ColorHelpers.h"
#include "design/clsValidarReglasCorrectas.h"
#include "design/clsValidarScript.h"
#include "document/Encuestas.h"
#include "document/QuestionRecords.h"
#include "document/ServerKinds.h"
#include "document/SurveySettings.h"
#include "document/clsVersiones.h"

using ModExecutesQuerysSQLite::SQLSelectPro;

#define SURVEY_COMPILER_TEXT(name, english)                 \
    QString SurveyCompiler::name() {                        \
        return LocalText("SurveyCompiler." #name, english); \
    }
SURVEY_COMPILER_TEXT(kResultadoScriptNoHayConexionesCreadas,
                     "Error: There is no connection with the database.")
SURVEY_COMPILER_TEXT(kResultadoScriptMySQLHostname, "MySQL Hostname: ")
SURVEY_COMPILER_TEXT(kResultadoScriptMySQLDatabase, "MySQL Database: ")
SURVEY_COMPILER_TEXT(kResultadoScriptMySQLUsername, "MySQL Username: ")
SURVEY_COMPILER_TEXT(kResultadoScriptMySQLPrefix, "MySQL Prefix: ")
SURVEY_COMPILER_TEXT(kResultadoScriptPostgreHostname, "PostgreSQL Hostname: ")
SURVEY_COMPILER_TEXT(kResultadoScriptPostgreDatabase, "PostgreSQL Database: ")
SURVEY_COMPILER_TEXT(kResultadoScriptPostgreUsername, "PostgreSQL Username: ")
SURVEY_COMPILER_TEXT(kResultadoScriptpostgrePrefix, "PostgreSQL Prefix: ")
SURVEY_COMPILER_TEXT(kResultadoScriptSQLiteDatabase, "SQLite Database: ")
SURVEY_COMPILER_TEXT(kResultadoScriptErrorValorVacio, "Empty Field")
SURVEY_COMPILER_TEXT(kResultadoScriptMinimumNumberOfPages, "Minimum Number of Pages: ")
SURVEY_COMPILER_TEXT(kResultadoScriptErrorMasDeUnaPagina, "Error: The survey requires at least two pages.")
SURVEY_COMPILER_TEXT(kResultadoScriptSurveyFinishedFinalPage, "Survey Final Page: ")
SURVEY_COMPILER_TEXT(kResultadoScriptErrorCaminoPaginaFinal, "The survey must have at least one final page.")
SURVEY_COMPILER_TEXT(kResultadoScriptSurveyCaminoCiclico, "Conditions Check:")
SURVEY_COMPILER_TEXT(kResultadoScriptErrorCaminoCiclico,
                     "One or more conditions can result in a never-ending survey.")
SURVEY_COMPILER_TEXT(kResultadoScriptReglas, "Conditions Structure:")
SURVEY_COMPILER_TEXT(kResultadoScriptReglasRespuestasIncompletas,
                     "One or more conditions per answer are incomplete.")
SURVEY_COMPILER_TEXT(kResultadoScriptReglasRespuestasMismaPagina,
                     "One or more conditions per answer finish in the same page.")
SURVEY_COMPILER_TEXT(kResultadoScriptValoresValidaciones, "Validation Values:")
SURVEY_COMPILER_TEXT(kResultadoScriptErrorValoresValidacionesVacios,
                     "At least one range value is required for the following question: ")
SURVEY_COMPILER_TEXT(kResultadoArchivoScript, "Script File:")
SURVEY_COMPILER_TEXT(kRequiereNombreArchivoScript, "Error: Please fill the survey's script name.")
SURVEY_COMPILER_TEXT(kResultadoPaginasFinales, "Final Pages:")
SURVEY_COMPILER_TEXT(kResultadoPaginasFinalesFaltaURL, "One or more final pages must have an URL.")
SURVEY_COMPILER_TEXT(
    kTemplateArchivoNoExisteBorrarDatos,
    "The HTML template used to create this survey does not exist. You must select another HTML "
    "template.")
SURVEY_COMPILER_TEXT(kResultadoScriptMensajeContinuaCreacion,
                     "No errors found. Click \"Save Script\" to continue.")
SURVEY_COMPILER_TEXT(kResultadoScriptSinErroresDiagrama, "This survey does not have any errors.")
SURVEY_COMPILER_TEXT(kResultadoScriptTipoBaseDatosDesconocido,
                     "Error: The survey's database type cannot be used. Please choose one in the Database "
                     "Settings.")
SURVEY_COMPILER_TEXT(kResultadoContinuarDespues, "Save and Continue Later:")
SURVEY_COMPILER_TEXT(kResultadoContinuarDespuesSinMensaje, "The saved message is empty (Survey Settings).")
SURVEY_COMPILER_TEXT(kResultadoScriptPrefijoNoValido,
                     "Not a valid name: use a letter, then letters, digits or \"_\", at most 32 characters.")
#undef SURVEY_COMPILER_TEXT

namespace {

// A heading and a finding, one blank between them.
QString Finding(const QString& heading, const QString& finding) {
    return heading + QLatin1Char(' ') + finding;
}

}  // namespace

void SurveyCompiler::Run::Line(int codigo, const QString& mensaje) {
    codigos.append(codigo);
    mensajes.append(mensaje);
    if (codigo == kError) {
        error = true;
    }
}

SurveyCompiler::SurveyCompiler(Database* db) : DBSQLite(db), encuesta(db), paginas(db) {}

bool SurveyCompiler::Compile(QList<int>& codigos, QStringList& mensajes) {
    Run run{codigos, mensajes};
    CheckServer(run);
    CheckStructure(run);
    if (!RequiereMensajeErrorFiltroFecha()) {
        run.Line(kError, QStringLiteral("Filter by Date:  Missing error message"));
    }
    if (!RequiereMensajeErrorFiltroCookieIP()) {
        run.Line(kError, QStringLiteral("Filter by Cookie/IP:  Missing error message"));
    }
    if (ContinuarSinMensaje()) {
        run.Line(kAviso, Finding(kResultadoContinuarDespues(), kResultadoContinuarDespuesSinMensaje()));
    }
    if (!FechaFinMayorFechaInicio()) {
        run.Line(kError, QStringLiteral("Filter by date:  In the filter by date, the \"Start\" date is more "
                                        "recent than the \"End\" date."));
    }
    QStringList nombres;
    if (ValoresValidacionesVacios(nombres)) {
        for (const QString& nombre : nombres) {
            run.Line(kError, Finding(Finding(kResultadoScriptValoresValidaciones(),
                                             kResultadoScriptErrorValoresValidacionesVacios()),
                                     nombre));
        }
        // Validations of questions that no longer exist still block the script.
        run.error = true;
    }
    if (!NombreArchivoScriptVacio()) {
        run.Line(kError, Finding(kResultadoArchivoScript(), kRequiereNombreArchivoScript()));
    }
    if (!PaginaFinalConURLAsignado()) {
        run.Line(kError, Finding(kResultadoPaginasFinales(), kResultadoPaginasFinalesFaltaURL()));
    }
    if (!PoseeHTMLTemplate()) {
        run.Line(kError, kTemplateArchivoNoExisteBorrarDatos());
    }
    if (run.error) {
        return false;
    }
    clsVersiones().GenerarClaveMD5(DBSQLite);
    run.Line(kCorrecto, kResultadoScriptMensajeContinuaCreacion());
    return true;
}

bool SurveyCompiler::CompileDiagram(QList<int>& codigos, QStringList& mensajes) {
    Run run{codigos, mensajes};
    CheckStructure(run);
    if (run.error) {
        return false;
    }
    run.Line(kCorrecto, kResultadoScriptSinErroresDiagrama());
    return true;
}

void SurveyCompiler::CheckServer(Run& run) {
    // The kind as the generator reads it: the survey's settings record.
    if (encuesta.DatabaseType() == 0) {
        run.Line(kError, kResultadoScriptNoHayConexionesCreadas());
        return;
    }
    switch (encuesta.ServerFamily()) {
        case ServerKinds::Family::MySql:
            CheckSetting(run, kResultadoScriptMySQLHostname(), encuesta.MySQLHostname());
            CheckSetting(run, kResultadoScriptMySQLDatabase(), encuesta.MySQLDatabase());
            CheckSetting(run, kResultadoScriptMySQLUsername(), encuesta.MySQLUsername());
            CheckPrefix(run, kResultadoScriptMySQLPrefix());
            break;
        case ServerKinds::Family::PostgreSql:
            CheckSetting(run, kResultadoScriptPostgreHostname(), encuesta.PostgreSQLHostname());
            CheckSetting(run, kResultadoScriptPostgreDatabase(), encuesta.PostgreSQLDatabase());
            CheckSetting(run, kResultadoScriptPostgreUsername(), encuesta.PostgreSQLUsername());
            CheckPrefix(run, kResultadoScriptpostgrePrefix());
            break;
        case ServerKinds::Family::Sqlite:
            CheckSetting(run, kResultadoScriptSQLiteDatabase(), encuesta.SQLiteDatabase());
            break;
        case ServerKinds::Family::None:
            // The web survey has no script for any other kind: it must not pass.
            run.Line(kError, kResultadoScriptTipoBaseDatosDesconocido());
            break;
    }
}

void SurveyCompiler::CheckSetting(Run& run, const QString& label, const QString& value) {
    if (value.isEmpty()) {
        run.Line(kError, Finding(label, kResultadoScriptErrorValorVacio()));
    } else {
        run.Line(kCorrecto, label + QStringLiteral(" OK."));
    }
}

void SurveyCompiler::CheckPrefix(Run& run, const QString& label) {
    if (encuesta.SQLTablePrefixRefused()) {
        run.Line(kError, Finding(label, kResultadoScriptPrefijoNoValido()));
        return;
    }
    CheckSetting(run, label, encuesta.SQLTablePrefix());
}

void SurveyCompiler::CheckStructure(Run& run) {
    if (!MasDeUnaPagina()) {
        run.Line(kError,
                 Finding(kResultadoScriptMinimumNumberOfPages(), kResultadoScriptErrorMasDeUnaPagina()));
    }
    if (!ReglasObligatorioRespuesta()) {
        run.Line(kError,
                 QStringLiteral("Mandatory Values:  Error: One or more questions with conditions must be "
                                "marked as \"Value required\"."));
    }
    switch (CaminoCorrectoPaginaFinal()) {
        case clsValidarScript::kSinPrimeraPagina:
            run.Line(kError, Finding(kResultadoScriptSurveyFinishedFinalPage(),
                                     kResultadoScriptErrorCaminoPaginaFinal()));
            break;
        case clsValidarScript::kCaminoSinFin:
            run.Line(MarkerFilePresent() ? kAviso : kError,
                     Finding(kResultadoScriptSurveyCaminoCiclico(), kResultadoScriptErrorCaminoCiclico()));
            break;
        default:
            break;
    }
    if (ReglasPorRespuestaIncompletas()) {
        run.Line(kError, Finding(kResultadoScriptReglas(), kResultadoScriptReglasRespuestasIncompletas()));
    }
    if (ReglasporRespuestaMismaPagina()) {
        run.Line(kAviso, Finding(kResultadoScriptReglas(), kResultadoScriptReglasRespuestasMismaPagina()));
    }
}

// ---- The single tests -------------------------------------------------------------------------

bool SurveyCompiler::MasDeUnaPagina() {
    return paginas.Total() >= 2;
}

bool SurveyCompiler::ReglasObligatorioRespuesta() {
    QuestionRecords registros(DBSQLite);
    for (const qint64 preid : QueryHelpers::Int64Column(
             DBSQLite,
             QStringLiteral(
                 "SELECT DISTINCT resddatos.preid FROM resddatos, regdcondicion WHERE resddatos.resid = "
                 "regdcondicion.resid ORDER BY resddatos.preid"),
             QStringLiteral("c9m1q1"))) {
        const std::optional<QuestionRecord> registro = registros.One(static_cast<int>(preid));
        if (registro && !registro->obligatorio) {
            return false;
        }
    }
    return true;
}

int SurveyCompiler::CaminoCorrectoPaginaFinal() {
    return clsValidarScript(DBSQLite).ComienzaValidacion();
}

bool SurveyCompiler::ReglasPorRespuestaIncompletas() {
    return clsValidarReglasCorrectas(DBSQLite).ValidarReglasPorRespuestaIncompletas();
}

bool SurveyCompiler::ReglasporRespuestaMismaPagina() {
    return clsValidarReglasCorrectas(DBSQLite).ValidarReglaRespuestaALaMismaPagina();
}

bool SurveyCompiler::RequiereMensajeErrorFiltroFecha() {
    return !(encuesta.FiltroFecha() && encuesta.FiltroErrorFecha().isEmpty());
}

bool SurveyCompiler::ContinuarSinMensaje() {
    // The button is offered to invitees alone.
    return encuesta.FiltroInvitaciones() && encuesta.ContinuarEncuesta() &&
           encuesta.FiltroInvitacionesMensajeContinueDespues().trimmed().isEmpty();
}

bool SurveyCompiler::RequiereMensajeErrorFiltroCookieIP() {
    const bool filtro = encuesta.FiltroCookie() || encuesta.FiltroIp();
    return !(filtro && encuesta.FiltroErrorCookieIP().isEmpty());
}

bool SurveyCompiler::FechaFinMayorFechaInicio() {
    const QString desde = encuesta.FiltroFechaDesde();
    const QString hasta = encuesta.FiltroFechaHasta();
    if (!encuesta.FiltroFecha()) {
        return true;
    }
    // An end without a start passes and a start without an end does not, as ever. Two limits
    // compare as the times they name (a date alone as its midnight), never through this
    // computer's clock and its summer time.
    if (hasta.isEmpty() || desde.isEmpty()) {
        return !hasta.isEmpty();
    }
    return SurveySettings::DateOf(hasta) > SurveySettings::DateOf(desde);
}

bool SurveyCompiler::ValoresValidacionesVacios(QStringList& nombres) {
    const auto count =
        SQLSelectPro(DBSQLite,
                     QStringLiteral("SELECT count(valid) as cuenta FROM predvalidacionatributo WHERE "
                                    "(valid between 1 and 3) And valor1 = '' And valor2 = ''"),
                     QStringLiteral("c9m4q1"));
    if (!count || count->EndOfFile() || count->Field(QStringLiteral("cuenta")).IntegerValue() < 1) {
        return false;
    }
    QuestionRecords registros(DBSQLite);
    for (const qint64 preid : QueryHelpers::Int64Column(
             DBSQLite,
             QStringLiteral(
                 "SELECT DISTINCT preid FROM predvalidacionatributo WHERE (valid between 1 and 3) And "
                 "valor1 = '' And valor2 = '' ORDER BY preid"),
             QStringLiteral("c9m4q2"))) {
        if (const std::optional<QuestionRecord> registro = registros.One(static_cast<int>(preid))) {
            nombres.append(registro->nombre);
        }
    }
    return true;
}

bool SurveyCompiler::NombreArchivoScriptVacio() {
    return !encuesta.NombreArchivo().trimmed().isEmpty();
}

bool SurveyCompiler::PaginaFinalConURLAsignado() {
    const auto rows = SQLSelectPro(
        DBSQLite,
        QStringLiteral("SELECT count(*) AS cuantos FROM pagddatos WHERE fin=1 AND irurl=1 AND url=''"),
        QStringLiteral("c9m5q1"));
    return rows && !rows->EndOfFile() && rows->Field(QStringLiteral("cuantos")).IntegerValue() == 0;
}

bool SurveyCompiler::PoseeHTMLTemplate() {
    Diccionario valores;
    Encuestas(DBSQLite).ObtenerParametrosHTMLTemplate(&valores);
    return !valores.isEmpty();
}

bool SurveyCompiler::MarkerFilePresent() {
    return QFileInfo::exists(QDir(Platform::Paths().ApplicationFolder()).filePath(kMarkerFileName()));
}
