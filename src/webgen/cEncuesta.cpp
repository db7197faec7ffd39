// cEncuesta: the reader's failure and the survey settings.
#include "webgen/cEncuesta.h"

#include "common/platform/Exceptions.h"
#include "common/platform/PlatformServices.h"
#include "common/text/HexCodecs.h"
#include "document/Encuestas.h"
#include "document/SurveyAccessKey.h"

namespace {

const QString kEncuesta = QStringLiteral("encdatributo");

}  // namespace

void cEncuesta::Fallar(const QString& failure) const {
    // The message names the setting in hexadecimal; the user reads its name.
    throw DBStructureException(
        gRutinasGlobales::StringToHex(failure), QString(),
        LocalText("cEncuesta.kAjusteIlegible", "the survey's setting \"%1\" could not be read").arg(failure),
        QString());
}

FieldValue cEncuesta::Ajuste(const QString& tabla, const char* clave, const char* failure) {
    return Leer(
        QStringLiteral("SELECT valor FROM %1 WHERE descripcion LIKE '%2'").arg(tabla, QLatin1String(clave)),
        QStringLiteral("valor"), QString::fromLatin1(failure));
}

QString cEncuesta::Texto(const char* clave, const char* failure) {
    return Ajuste(kEncuesta, clave, failure).StringValue();
}

bool cEncuesta::Bandera(const char* clave, const char* failure) {
    // Read by the statement and the parse of the survey's settings record.
    bool on = false;
    try {
        on = Encuestas(DBSQLite).Bandera(QLatin1String(clave));
    } catch (const RuntimeException&) {
        Fallar(QString::fromLatin1(failure));
    }
    return on;
}

QString cEncuesta::LimiteFecha(const char* clave, const char* failure) {
    QString limite;
    try {
        limite = Encuestas(DBSQLite).LimiteFecha(QLatin1String(clave));
    } catch (const RuntimeException&) {
        Fallar(QString::fromLatin1(failure));
    }
    return limite;
}

QString cEncuesta::FiltroFechaDesde() {
    return LimiteFecha("fechadesde", "FechaDesde");
}

QString cEncuesta::FiltroFechaHasta() {
    return LimiteFecha("fechahasta", "FiltroHasta");
}

QString cEncuesta::FiltroErrorFecha() {
    return Texto("filtroerrorfecha", "FiltroErrorFecha");
}

QString cEncuesta::SurveyHash() {
    return Ajuste(QStringLiteral("verdcontrol"), "clave", "SurveyHash").StringValue();
}

QString cEncuesta::SurveyKey() {
    return SurveyAccessKey::Presented(DBSQLite);
}

bool cEncuesta::FiltroIp() {
    return Bandera("filtroip", "FiltroIp");
}

bool cEncuesta::FiltroCookie() {
    return Bandera("filtrocookie", "FiltroCookie");
}

QString cEncuesta::FiltroErrorCookieIP() {
    return Texto("filtroerrorcookieip", "FiltroError");
}

QString cEncuesta::NombreArchivo() {
    return Texto("nombrearchivo", "NombreArchivo");
}

bool cEncuesta::FiltroFecha() {
    return Bandera("filtrofecha", "FiltroFecha");
}

QString cEncuesta::FinDeLinea() {
    return Ajuste(QStringLiteral("htmdatributos"), "phpendofline", "PHPEndOfLine").StringValue();
}

int cEncuesta::HtmlNumerico() {
    return Bandera("usarencoding", "HtmlNumerico") ? 0 : 1;
}

int cEncuesta::CualEncoding() {
    return Ajuste(kEncuesta, "endid", "CualEncoding").IntegerValue();
}

bool cEncuesta::FiltroInvitaciones() {
    return Bandera("invitacion", "Invitacion");
}

QString cEncuesta::FiltroInvitacionesEtiquetaCodigo() {
    return Texto("filtromensajeantescampo", "filtromensajeantescampo");
}

QString cEncuesta::FiltroInvitacionesMensajeIngreseCodigo() {
    return Texto("filtromensajeparainvitar", "filtromensajeparainvitar");
}

QString cEncuesta::FiltroInvitacionesMensajeErrorCodigo() {
    return Texto("filtroerrorlogininvitacion", "filtroerrorlogininvitacion");
}

QString cEncuesta::FiltroInvitacionesMensajeYaParticipo() {
    return Texto("filtroerrorcontestoinvitacion", "filtroerrorcontestoinvitacion");
}

bool cEncuesta::BarraProgreso() {
    return Bandera("progreso", "progreso");
}

bool cEncuesta::Cuestionario() {
    return Bandera("cuestionario", "cuestionario");
}

bool cEncuesta::PreguntasEnumeradas() {
    return Bandera("preguntasenumeradas", "preguntasenumeradas");
}

bool cEncuesta::ContinuarEncuesta() {
    return Bandera("continuarencuesta", "continuarencuesta");
}

QString cEncuesta::FiltroInvitacionesMensajeContinueDespues() {
    return Texto("filtrocontinuesurveydespues", "filtrocontinuesurveydespues");
}
