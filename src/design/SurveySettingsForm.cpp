/*
 * Carries the survey settings from the document into an editable form and back. Load copies the
 * settings record into plain fields and turns the stored encoding into the tag of a popup row; the
 * caller then changes the fields directly. Save runs Check first and touches the document only
 * when no refusal comes back. Its writes share one savepoint, so a failure part way leaves the
 * document as it was, and the change is announced only after that savepoint is released.
 */
#include "design/SurveySettingsForm.h"

#include <QSet>

#include "common/platform/Exceptions.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/StorageFault.h"
#include "common/sql/Savepoint.h"
#include "common/text/ColorHelpers.h"
#include "common/text/InputChecks.h"
#include "design/PointValuesTree.h"
#include "document/DocumentChange.h"
#include "document/Encuestas.h"
#include "document/SurveySettings.h"

namespace {

// The encodings after which the popup closes a language group with a separator.
const QSet<int> kUltimosDeGrupo = {1, 4, 7, 9, 11, 13, 16, 19, 22, 26, 28, 29, 32};
// The encoding stored when none is chosen: Western (ISO-8859-1).
constexpr int kEncodingDefecto = 2;
// The popup row shown when the document names no encoding.
constexpr int kFilaEncodingDefecto = 2;

// A limit the record holds (a date text, or empty for none).
QDateTime Fecha(const QString& limit, const QDateTime& otherwise) {
    // A text that DateOf cannot turn into a valid date is treated like an empty one, so callers
    // always get a usable limit.
    const QDateTime date = SurveySettings::DateOf(limit);
    return date.isValid() ? date : otherwise;
}

// Blanks alone count as empty. The trimmed copy is used for the test only, and Save stores the
// text as typed.
bool Vacio(const QString& text) {
    return text.trimmed().isEmpty();
}

}  // namespace

// Milliseconds are dropped here, which is why Check compares these texts to find two limits that
// are equal to the second.
QString SurveySettingsForm::SqlDateTime(const QDateTime& date) {
    return date.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// When neither limit is stored, both take the same reading of now, for example 14:30:05 for a now
// of 14:30:05.250. Such a form passes Check while the date filter is off, but switching the filter
// on without moving a limit gives refusal 1. The puntos map stays empty, since no points are read
// here.
SurveySettingsForm SurveySettingsForm::Load(Database* db, const QDateTime& now) {
    // The dates stand for the web server's clock: held as UTC of the same reading, so that no
    // summer-time change of this computer's clock moves or erases one (SurveySettings::DateOf).
    const QDateTime opened(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()),
                           Qt::UTC);
    // Every value as the generator and the download read it: the survey's settings record.
    const SurveySettings record = SurveySettings::Read(db);
    SurveySettingsForm form;
    form.fechaDesde = Fecha(record.fechaDesde, opened);
    form.fechaHasta = Fecha(record.fechaHasta, opened);
    form.filtroFecha = record.filtroFecha;
    form.mensajeErrorFecha = record.filtroErrorFecha;
    form.filtroCookie = record.filtroCookie;
    form.filtroIP = record.filtroIp;
    // Derived once at loading; later changes of filtroIP or filtroCookie do not update it. Check 4
    // covers the state where it is on and both filters are off.
    form.filtroUsuarios = form.filtroCookie || form.filtroIP;
    form.progreso = record.progreso;
    form.continuarEncuesta = record.continuarEncuesta;
    form.preguntasEnumeradas = record.preguntasEnumeradas;
    form.botonBack = record.botonBack;
    form.porInvitacion = record.invitacion;
    form.mensajeErrorLogin = record.filtroErrorLoginInvitacion;
    form.mensajeInvitadoContesto = record.filtroErrorContestoInvitacion;
    form.campoInvitacion = record.filtroMensajeAntesCampo;
    form.mensajeInvitacion = record.filtroMensajeParaInvitar;
    form.mensajeContinueDespues = record.filtroContinueSurveyDespues;
    form.cuestionario = record.cuestionario;
    form.mensajeErrorIPCookie = record.filtroErrorCookieIp;
    form.nombreArchivo = record.nombreArchivo;
    form.usarEncoding = record.usarEncoding;

    const QList<EncodingRow> rows = EncodingRows(db);
    const int row = EncodingRowIndex(rows, record.endid);
    // An endid that no row carries becomes 0, no choice. Check then refuses it if usarEncoding is
    // on, and otherwise Save stores the default encoding in its place.
    form.encoding = row >= 0 ? rows.at(row).tag : 0;
    return form;
}

// Separators take up row numbers, so a row index is not a catalogue position. With endids 1, 2, 3,
// 4, 5 the rows are 1, separator, 2, 3, 4, separator, 5, and endid 5 sits at row 6 instead of 4.
QList<SurveySettingsForm::EncodingRow> SurveySettingsForm::EncodingRows(Database* db) {
    QList<int> ids;
    QStringList names;
    QList<EncodingRow> rows;
    // Zero or a negative result gives an empty list, for which EncodingRowIndex answers -1 and
    // Load keeps encoding at 0.
    if (Encuestas(db).ObtenerTiposEncoding(ids, names) <= 0) {
        return rows;
    }
    for (qsizetype i = 0; i < ids.size() && i < names.size(); ++i) {
        rows.append({names.at(i), ids.at(i)});
        if (kUltimosDeGrupo.contains(ids.at(i))) {
            rows.append({QString(), -1});
        }
    }
    return rows;
}

int SurveySettingsForm::EncodingRowIndex(const QList<EncodingRow>& rows, int endid) {
    if (rows.isEmpty()) {
        return -1;
    }
    if (endid == 0) {
        // The default is a row position, not an endid, so it depends on the catalogue order and
        // the separators. In a catalogue that begins 1, 2 the separator after 1 puts endid 2 at
        // row 2, the same encoding as kEncodingDefecto. With fewer than three rows nothing is
        // selected.
        return kFilaEncodingDefecto < rows.size() ? kFilaEncodingDefecto : -1;
    }
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows.at(i).tag == endid) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The first failing test decides, so the user sees one message at a time, with the tab that holds
// the field to correct.
SurveySettingsForm::Refusal SurveySettingsForm::Check() const {
    if (filtroFecha && SqlDateTime(fechaDesde) == SqlDateTime(fechaHasta)) {
        return {1, kErrorFiltroFechaVerificarDatos(), kTabFiltro};
    }
    // Applies with the date filter off as well, because Save hands both limits to ActualizarFiltro
    // in either case.
    if (fechaDesde > fechaHasta) {
        return {2, kErrorFiltroFechaDesdeMayorHasta(), kTabFiltro};
    }
    if (filtroFecha && Vacio(mensajeErrorFecha)) {
        return {3, kErrorMensajeErrorFiltroFechaVacio(), kTabFiltro};
    }
    // Checks 4 and 5 run only while filtroUsuarios is on, yet Save writes filtroIP and
    // filtroCookie themselves. Code that switches filtroUsuarios off has to clear those two as
    // well.
    if (filtroUsuarios && !filtroCookie && !filtroIP) {
        return {4, kErrorFiltroIPCookieSeleccionado(), kTabFiltro};
    }
    if (filtroUsuarios && Vacio(mensajeErrorIPCookie)) {
        return {5, kErrorMensajeErrorFiltroIPCookieVacio(), kTabFiltro};
    }
    // mensajeContinueDespues is left out on purpose of this test: an empty one can be stored, and
    // the survey check has a warning for it.
    if (porInvitacion && (Vacio(campoInvitacion) || Vacio(mensajeInvitacion) ||
                          Vacio(mensajeInvitadoContesto) || Vacio(mensajeErrorLogin))) {
        return {6, kErrorInvitacionLlenarTexto(), kTabInvitaciones};
    }
    // Tested before the file name rule so that a blank name gets its own message.
    if (Vacio(nombreArchivo)) {
        return {7, kNombreArchivoNoPuedeSerVacio(), kTabAtributos};
    }
    // The name becomes a file of the web survey's folder and part of its address.
    if (!ModFuncionesGenerales::IsScriptFileName(nombreArchivo)) {
        return {9, Encuestas::kmsgNombreArchivoNoValido(), kTabAtributos};
    }
    // Refusal 9 is tested before this one, so the numbers identify a refusal and do not give the
    // exact order. Both 0 and the separator tag -1 count as no encoding, but only when an encoding
    // is to be used.
    if (usarEncoding && encoding <= 0) {
        return {8, kErrorDebeSeleccionarUnEncoding(), kTabAtributos};
    }
    return {};
}

Outcome SurveySettingsForm::Save(Database* db) const {
    if (const Refusal refusal = Check(); refusal.check != 0) {
        return WithMessage(Outcome::State::Refused, refusal.message, ModMensajes::kStopIcon);
    }
    // Only a form with usarEncoding off gets here without a positive tag, and the default keeps 0
    // or -1 from being stored as an endid.
    const int endid = encoding > 0 ? encoding : kEncodingDefecto;
    try {
        // Opened before the first write. Leaving the block without Release, by a return or an
        // exception, takes back everything written since this line.
        Savepoint unit(db);
        Encuestas settings(db);
        // The braces evaluate the calls from left to right and do not stop at a failure, so all
        // nine updates run before any result is looked at.
        const int results[] = {
            settings.ActualizarFiltro(filtroIP, filtroCookie, filtroFecha, mensajeErrorIPCookie, fechaDesde,
                                      fechaHasta, mensajeErrorFecha),
            settings.ActualizarProgreso(progreso),
            settings.ActualizarContinuarEncuesta(continuarEncuesta),
            settings.ActualizarPreguntasEnumeradas(preguntasEnumeradas),
            settings.ActualizarNombreArchivo(nombreArchivo),
            settings.ActualizarEncodings(usarEncoding, endid),
            settings.ActualizarTipoCuestionario(cuestionario),
            settings.ActualizarTipoInvitacion(porInvitacion, campoInvitacion, mensajeInvitacion,
                                              mensajeErrorLogin, mensajeInvitadoContesto,
                                              mensajeContinueDespues),
            settings.ActualizarBotonBack(botonBack),
        };
        // Zero counts as a failure too: each update has to report a positive result.
        for (const int result : results) {
            if (result <= 0) {
                // The savepoint undoes what was written so far.
                return WithMessage(Outcome::State::Failed, kErrorGuardandoParametros(),
                                   ModMensajes::kStopIcon);
            }
        }
        // Inside the savepoint, so the points and the settings are stored together or not at all.
        PointValuesTree::Guardar(db, puntos);
        unit.Release();
    } catch (const DBStructureException& failure) {
        // The savepoint has already gone out of scope when this handler runs, so the message is
        // built after the undo.
        return WithMessage(Outcome::State::Failed,
                           StorageFault::TextoO(failure, kErrorGuardandoParametros() + QLatin1Char('\n') +
                                                             failure.DatabaseMessage()),
                           ModMensajes::kStopIcon);
    }
    DocumentChange::Announce(db, DocumentChange::Changed, DocumentChange::Element::Settings);
    return Done();
}

QString SurveySettingsForm::kErrorFiltroFechaVerificarDatos() {
    return LocalText("winParametrosSurvey.kErrorFiltroFechaVerificarDatos",
                     "Error: The Start and End date and time values cannot be the same.");
}

QString SurveySettingsForm::kErrorFiltroFechaDesdeMayorHasta() {
    return LocalText("winParametrosSurvey.kErrorFiltroFechaDesdeMayorHasta",
                     "Error: The \"Start\" date cannot be later than the \"End\" date.");
}

QString SurveySettingsForm::kErrorMensajeErrorFiltroFechaVacio() {
    return LocalText("winParametrosSurvey.kErrorMensajeErrorFiltroFechaVacio",
                     "Error: Please include an error message to filter by date");
}

QString SurveySettingsForm::kErrorFiltroIPCookieSeleccionado() {
    return LocalText("winParametrosSurvey.kErrorFiltroIPCookieSeleccionado",
                     "Error: You must select the option(s), filter by IP and/or Cookie");
}

QString SurveySettingsForm::kErrorMensajeErrorFiltroIPCookieVacio() {
    return LocalText("winParametrosSurvey.kErrorMensajeErrorFiltroIPCookieVacio",
                     "Error: Please include an error message to filter by IP and/or Cookie");
}

QString SurveySettingsForm::kErrorInvitacionLlenarTexto() {
    return LocalText("winParametrosSurvey.kErrorInvitacionLlenarTexto",
                     "Error: All the invitation fields must be completed.");
}

QString SurveySettingsForm::kNombreArchivoNoPuedeSerVacio() {
    return LocalText("winParametrosSurvey.kNombreArchivoNoPuedeSerVacio",
                     "Error: Please fill the Survey Script Name field.");
}

QString SurveySettingsForm::kErrorDebeSeleccionarUnEncoding() {
    return LocalText("winParametrosSurvey.kErrorDebeSeleccionarUnEncoding", "Error: Select an encoding.");
}

// The words "nothing was changed" hold only because both failure paths of Save leave the savepoint
// unreleased.
QString SurveySettingsForm::kErrorGuardandoParametros() {
    return LocalText("winParametrosSurvey.kErrorGuardandoParametros",
                     "Error: The survey settings could not be stored; nothing was changed.");
}
