// SurveySettingsForm: what the Survey Settings window edits, apart from the window: the date, IP
// and cookie filters with their messages, access by invitation and the texts of the invitation
// pages, the script file name, the output encoding, the progress bar, numbering, continuing later,
// the Back button, quiz mode and the points of the answers. Load reads them from the document's
// settings (what a missing row shows is given per field), Check says why OK cannot store them and
// on which tab, Save writes them all into the document's open transaction or, on a failure,
// nothing at all.
#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include "common/platform/Outcome.h"

class Database;

struct SurveySettingsForm {
    // The tabs of the window, in order.
    enum Tab { kTabFiltro = 0, kTabInvitaciones = 1, kTabAtributos = 2, kTabPuntajes = 3 };

    // A row of the encodings popup: an encoding (its endid as tag) or a separator (tag -1).
    struct EncodingRow {
        QString nombre;
        int tag = -1;
        bool operator==(const EncodingRow&) const = default;
    };

    // Filter. The limits are readings of the web server's clock, held as UTC dates and times of
    // the same reading (SurveySettings::DateOf): this computer's summer time never shifts them.
    bool filtroFecha = false;
    QDateTime fechaDesde;
    QDateTime fechaHasta;
    QString mensajeErrorFecha;
    // "Filter by IP / Cookie" has no row of its own: it is on when either filter is.
    bool filtroUsuarios = false;
    bool filtroIP = false;
    bool filtroCookie = false;
    QString mensajeErrorIPCookie;
    // Invitations
    bool porInvitacion = false;
    QString mensajeInvitacion;
    QString campoInvitacion;
    QString mensajeErrorLogin;
    QString mensajeInvitadoContesto;
    QString mensajeContinueDespues;
    // Attributes
    QString nombreArchivo;
    bool usarEncoding = false;
    // The tag of the chosen encodings row: an endid, -1 for a separator, 0 for no choice.
    int encoding = 0;
    bool progreso = false;
    bool preguntasEnumeradas = false;
    bool continuarEncuesta = false;
    bool botonBack = false;
    // Point values: quiz mode and the points typed or read, by answer row key (an answer id, or
    // the ids of a matrix scale row joined by "|").
    bool cuestionario = false;
    QMap<QString, int> puntos;

    // The stored settings; the dates of the filter are the reading of `now` (to the second) where
    // none is stored.
    static SurveySettingsForm Load(Database* db, const QDateTime& now);
    // The rows of the encodings popup in catalogue order, a separator closing each language group.
    static QList<EncodingRow> EncodingRows(Database* db);
    // The popup row that a stored endid selects: row 2 for none or 0, else the first row tagged
    // with it; -1 when no row is.
    static int EncodingRowIndex(const QList<EncodingRow>& rows, int endid);

    struct Refusal {
        int check = 0;  // 1 to 9 in the order OK tests them
        QString message;
        int tab = kTabFiltro;
    };
    // The first check that fails, or a refusal with check 0 when all pass.
    Refusal Check() const;
    // Checks, then writes every setting and the points in one unit of the document's open
    // transaction, inserting the rows the document lacks. Done once stored; otherwise the stop
    // box saying why not, and the document is as it was.
    Outcome Save(Database* db) const;

    // The SQL date-time text of a date, to the second.
    static QString SqlDateTime(const QDateTime& date);

    static QString kErrorFiltroFechaVerificarDatos();
    static QString kErrorFiltroFechaDesdeMayorHasta();
    static QString kErrorMensajeErrorFiltroFechaVacio();
    static QString kErrorFiltroIPCookieSeleccionado();
    static QString kErrorMensajeErrorFiltroIPCookieVacio();
    static QString kErrorInvitacionLlenarTexto();
    static QString kNombreArchivoNoPuedeSerVacio();
    static QString kErrorDebeSeleccionarUnEncoding();
    static QString kErrorGuardandoParametros();
};
