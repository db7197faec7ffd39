// cEncuesta: the reader's failure and the survey settings.
#include "webgen/cEncuesta.h"

#include "common/platform/Exceptions.h"
#include "common/platform/PlatformServices.h"
#include "common/text/HexCodecs.h"
#include "document/SurveyAccessKey.h"
#include "document/SurveyIdentity.h"

void cEncuesta::Fallar(const QString& failure) const {
    // The message names the setting in hexadecimal; the user reads its name.
    throw DBStructureException(
        gRutinasGlobales::StringToHex(failure), QString(),
        LocalText("cEncuesta.kAjusteIlegible", "the survey's setting \"%1\" could not be read").arg(failure),
        QString());
}

// The failure name matters only on the call that does the read: once ajustes_ is filled, later
// names are ignored and a changed setting is not seen. When the read throws, ajustes_ stays empty
// and the next getter tries again.
const SurveySettings& cEncuesta::Ajustes(const char* failure) {
    if (!ajustes_) {
        ajustes_ =
            DelDocumento([this] { return SurveySettings::Read(DBSQLite); }, QString::fromLatin1(failure));
    }
    // The reference points into this reader and must not outlive it.
    return *ajustes_;
}

// The text given to Ajustes is no lookup key: it only names the setting in the error, and the
// field after the dot picks the value.
QString cEncuesta::FiltroFechaDesde() {
    return Ajustes("FechaDesde").fechaDesde;
}

QString cEncuesta::FiltroFechaHasta() {
    return Ajustes("FiltroHasta").fechaHasta;
}

QString cEncuesta::FiltroErrorFecha() {
    return Ajustes("FiltroErrorFecha").filtroErrorFecha;
}

// This goes round ajustes_, so it can be newer than the settings the same reader returns.
QString cEncuesta::SurveyHash() {
    // Afresh: a Save stamps a new fingerprint.
    return DelDocumento([this] { return SurveySettings::ReadControl(DBSQLite); },
                        QStringLiteral("SurveyHash"))
        .claveMD5;
}

// Asked again at each call, without DelDocumento, so an exception from it gets no setting's name
// here.
QString cEncuesta::SurveyKey() {
    return SurveyAccessKey::Presented(DBSQLite);
}

QString cEncuesta::SurveyDocument() {
    return SurveyIdentity::Stored(DBSQLite);
}

bool cEncuesta::FiltroIp() {
    return Ajustes("FiltroIp").filtroIp;
}

bool cEncuesta::FiltroCookie() {
    return Ajustes("FiltroCookie").filtroCookie;
}

QString cEncuesta::FiltroErrorCookieIP() {
    return Ajustes("FiltroError").filtroErrorCookieIp;
}

QString cEncuesta::NombreArchivo() {
    return Ajustes("NombreArchivo").nombreArchivo;
}

bool cEncuesta::FiltroFecha() {
    return Ajustes("FiltroFecha").filtroFecha;
}

QString cEncuesta::FinDeLinea() {
    return Ajustes("PHPEndOfLine").phpEndOfLine;
}

// The stored flag is turned round: usarEncoding true gives 0, false gives 1.
int cEncuesta::HtmlNumerico() {
    return Ajustes("HtmlNumerico").usarEncoding ? 0 : 1;
}

// Returns the stored id even when HtmlNumerico gives 1, so callers need both values.
int cEncuesta::CualEncoding() {
    return Ajustes("CualEncoding").endid;
}

bool cEncuesta::FiltroInvitaciones() {
    return Ajustes("Invitacion").invitacion;
}

// The invitation texts come back whether or not FiltroInvitaciones is true; the caller tests that
// switch.
QString cEncuesta::FiltroInvitacionesEtiquetaCodigo() {
    return Ajustes("filtromensajeantescampo").filtroMensajeAntesCampo;
}

QString cEncuesta::FiltroInvitacionesMensajeIngreseCodigo() {
    return Ajustes("filtromensajeparainvitar").filtroMensajeParaInvitar;
}

QString cEncuesta::FiltroInvitacionesMensajeErrorCodigo() {
    return Ajustes("filtroerrorlogininvitacion").filtroErrorLoginInvitacion;
}

QString cEncuesta::FiltroInvitacionesMensajeYaParticipo() {
    return Ajustes("filtroerrorcontestoinvitacion").filtroErrorContestoInvitacion;
}

bool cEncuesta::BarraProgreso() {
    return Ajustes("progreso").progreso;
}

bool cEncuesta::Cuestionario() {
    return Ajustes("cuestionario").cuestionario;
}

bool cEncuesta::PreguntasEnumeradas() {
    return Ajustes("preguntasenumeradas").preguntasEnumeradas;
}

bool cEncuesta::ContinuarEncuesta() {
    return Ajustes("continuarencuesta").continuarEncuesta;
}

bool cEncuesta::BotonBack() {
    return Ajustes("botonback").botonBack;
}

// As with the other texts, no escaping is added here; what a page or script needs is left to the
// caller.
QString cEncuesta::FiltroInvitacionesMensajeContinueDespues() {
    return Ajustes("filtrocontinuesurveydespues").filtroContinueSurveyDespues;
}
