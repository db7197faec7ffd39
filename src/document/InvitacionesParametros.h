// InvitacionesParametros: what the invitation features keep in the open document. It writes the
// sixteen key/value rows of invdparametros (the invitation e-mail, the address and HTTP login of
// the survey script that sends it, and the unused invitee-source database), which are read
// through the survey's settings record (SurveySettings), and owns the invitee list
// ovinvitations, the reminders of the current round (ovrecordatorios) and the invitations whose
// e-mail may not have gone (ovinvitacionesinciertas), both below. An object keeps
// nothing between calls: make one on the document window's
// connection for one task. Its statements join the window's open transaction; a writer
// of several rows is applied whole or not at all, and no statement text carries a value.
#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include "document/SettingsTable.h"

class InvitacionesParametros : public SettingsTable {
  public:
    explicit InvitacionesParametros(Database* db) : SettingsTable(db) {}

    // ---- Invitation settings ----
    // Writers: -1, with nothing written, when a required value is empty (the address; all three
    // e-mail texts; the kind below 1 or host, user, database, table, name or e-mail column).
    // Otherwise 1 once every value is stored; a missing row is inserted.
    int ActualizarURLovinvitations(const QString& url, const QString& urlUser, const QString& urlPass);
    int ActualizarParametrosConexionInvitados(int tipo, const QString& host, const QString& user,
                                              const QString& pass, const QString& database,
                                              const QString& table, const QString& port, const QString& name,
                                              const QString& email, const QString& extra);
    int ActualizarParametrosCorreo(const QString& emailFrom, const QString& emailSubject,
                                   const QString& emailBody);
    // The address, its login or an e-mail text ("url", "urluser", "urlpass", "emailfrom",
    // "emailsubject", "emailbody") as Find/Replace leaves it, the required ones checked by the
    // caller: 1 once stored; 0 for another key and for a document without its row (nothing is
    // written then). An address it changes is not one the author entered (AgreedDestinations): it
    // is asked about before the survey's key goes there.
    int ActualizarParametro(const QString& key, const QString& value);

    // ---- Invitee list ----
    // Stores one invitee, not yet answered, dated now; the database numbers it. 1.
    int InsertarInvitado(const QString& username, const QString& email, const QString& extradata,
                         const QString& invitationcode);
    // Replace the list's contents with the ids of every invitee (of those who have not
    // answered); -1, list empty, when there is none.
    int ObtenerInvitados(QList<int>& lista);
    int ObtenerInvitadosNoContestaron(QList<int>& lista);
    // Fill the dictionary with one invitee (invitadoid, fecha, codigo, nombre, email, extradata,
    // respondio, susid), found by its id or by the respondent id of its answers; -1, dictionary
    // untouched, for an id below 1, one no row carries, or no dictionary.
    int ObtenerDatosInvitado(int sinid, Diccionario* datos);
    int ObtenerDatosUsuario(int susid, Diccionario* datos);
    int BorrarTodosInvitados();
    // True when the invitee with exactly this address (letter case and blanks count) has
    // answered; False for a blank address or an unknown one.
    bool ObtenerInvitadoContestoONo(const QString& email);
    // True when an invitee with another address (letter case aside) holds the invitation code.
    bool CodigoDeOtroInvitado(const QString& invitationcode, const QString& email);
    // True when the list holds an invitee with this address, as the survey script tells them
    // apart (blanks at both ends and letter case aside).
    bool TieneInvitado(const QString& email);
    bool HayInvitados();

    // ---- Reminders of the round ----
    // A reminder round is every reminder run from the first after the last round ended until one
    // that has been through its whole list with an answer of the script for each person: a run
    // stopped, killed or cut off by its server leaves the round open, and the next run reminds
    // only those whom the round has not reached yet. The reminders are kept in their own table,
    // one row per address (when the last reminder went, and whether it belongs to the open
    // round); it is made with the first reminder, so a document that never reminded anyone
    // keeps the structure it had, and a download, which replaces the invitee list, leaves the
    // round as it was.
    // The addresses reminded in the open round, blanks at both ends cut and in lower case; empty
    // when no round is open.
    QStringList RecordadosEnRonda();
    // Keeps that the reminder to this address went in the open round (which it opens), dated now;
    // a table of that name in another layout gives way to the program's own.
    void AnotarRecordatorio(const QString& email);
    // Ends the open round: its reminders stay dated, and the next run reminds again.
    void CerrarRondaRecordatorios();
    // Every address reminded so far (blanks cut, lower case): when its last reminder went, in the
    // SQL date-time form, and whether that was in the open round.
    struct Recordatorio {
        QString fecha;
        bool enRonda = false;
    };
    QHash<QString, Recordatorio> Recordatorios();

    // ---- Invitations whose e-mail may not have gone ----
    // The survey script stores an invitee before it mails them; a run that never heard its answer
    // (the web server died, the reply was lost) cannot tell whether the mail went. Such addresses
    // are kept (blanks cut, lower case) until a later invitation or a reminder is answered for them,
    // whatever the invitee list goes through (a download replaces it; Invitations > Delete leaves
    // the server's invitees as they were). The table is made with the first such address.
    void AnotarCorreoIncierto(const QString& email);
    // Keeps the doubt only for those the invitations list holds: after the server's list came
    // whole, someone it lacks was never stored, so no mail of theirs went.
    void QuitarInciertosNoGuardados();
    void QuitarCorreoIncierto(const QString& email);
    bool CorreoIncierto(const QString& email);
    QStringList CorreosInciertos();

  private:
    // The table is there in this program's layout: the columns named are among its own. A
    // table of that name in a layout of someone else's gives way to the program's own at the
    // first write (MakeOwnTable).
    bool TablaLegible(const QString& table, const QStringList& columns, const QString& code);
    void MakeOwnTable(const QString& table, const QStringList& columns, const QString& create,
                      const QString& dropCode, const QString& createCode);
    bool RecordatoriosLegibles();
    bool InciertosLegibles();
    void WriteParameter(const char* key, const QString& value, const char* code);
    int ReadIds(QList<int>& lista, const QString& select);
    int ReadInvitee(int id, Diccionario* datos, const QString& column, const QString& countCode,
                    const QString& selectCode);
};
