// MetodosGlobalesInvitacion: the invitation command protocol with the generated survey script,
// for one run. It holds the run's own copy of the settings and the cookies of the run's session,
// builds the request of each command ("start", "configure", "invite", "remind", "confirm": form
// posts whose values are percent-encoded once more before the form encoding) and reads each
// reply into an outcome. It sends nothing itself: the run posts the requests through an
// HttpExchange (which answers the login challenge on every command) and hands the replies back.
//
// A reply counts only when it is a 2xx reply whose first line is a well-formed status line;
// anything else is no answer (nothing came) or not the script (an error page, a login form).
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include "common/net/HttpExchange.h"
#include "common/platform/Outcome.h"
#include "invitations/InvitationSettings.h"
#include "invitations/Invitee.h"

// What one command's reply says, besides the outcome's code (the script's status, or one of the
// program's own statuses, MetodosGlobalesInvitacion::kNoEsElScript, kLoginFallido and
// kPeticionRechazada, for a command that the script did not answer; 0 for a lost connection) and
// its message (none only when accepted; written means accepted). Every command gives a fresh
// outcome: nothing carries over from the previous invitee.
struct RespuestaComando {
    enum class Kind {
        Accepted,       // status 0
        Refused,        // the script's status code and its message
        NoAnswer,       // no reply, or an empty one: the connection was lost
        NotTheScript,   // a reply that is not the script's (no 2xx, no status line)
        LoginMissing,   // the address asks for a login and none is stored
        LoginRejected,  // the stored login was refused
        InvalidCode,    // accepted, but without an invitation code of the script's own form
    };
    Kind kind = Kind::NoAnswer;
    QString code;                 // invite, confirm: the invitation code
    bool alreadyInvited = false;  // status -15, the one warning
};

class MetodosGlobalesInvitacion {
  public:
    // The statuses the invitation script reports besides those of every status line.
    static constexpr int kSinParametrosEmail = -8;  // it has no usable e-mail settings
    static constexpr int kHashNoCoincide = -9;      // the survey key does not match the script's
    static constexpr int kNoInsertado = -12;        // it could not store the invitee
    static constexpr int kEmailNoEnviado = -13;     // it could not send the e-mail
    static constexpr int kEmailRepetido = -15;      // the person was already invited: a warning
    // The program's own statuses of a command that the script did not answer, each apart from
    // every status a script reports (its -3, ModFuncionesOV::kStatusParametros, is the survey key
    // refused), so that one status field holds both with one meaning per number.
    static constexpr int kNoEsElScript = -30;       // the reply is not the script's (no 2xx reply, no
                                                    // status line; a start the script refused)
    static constexpr int kLoginFallido = -31;       // the address asks for a login that is missing,
                                                    // was refused or cannot be answered
    static constexpr int kPeticionRechazada = -32;  // nothing went out: the request's own checks
                                                    // refused it

    enum class Comando { Start, Configure, Invite, Remind, Confirm };

    explicit MetodosGlobalesInvitacion(InvitationSettings settings) : settings_(std::move(settings)) {}

    // The request of the command; invite, remind and confirm take the invitee's values. A start
    // begins a new session: the cookies of an earlier one are forgotten.
    HttpExchange::Request Peticion(Comando comando, const Invitee& invitee = {});
    // What the reply to the command says. The cookies of an accepted reply to start, configure,
    // invite or remind become the session's.
    OutcomeWith<RespuestaComando> Leer(Comando comando, const HttpExchange::Response& reply);

    const InvitationSettings& Settings() const { return settings_; }
    // The "Cookie" header value sent with every command after start.
    const QString& SessionCookies() const { return sessionCookies_; }

    // ---- Reading the replies ----
    // The reply with its line breaks made LF (CR LF, then CR), and one empty line between two
    // lines dropped (LF LF becomes LF, one pass).
    static QString NormalizarLineas(const QString& reply);
    // Line n (0-based) of a normalised reply; empty when missing.
    static QString Linea(const QString& normalised, int n);
    // The message of a status: empty for 0; for -2 and -12 followed by a blank and the reply's
    // second line, as a user may read it (TextoDelServidor).
    static QString MensajeDeStatus(int status, const QString& secondLine);
    // The invitation code: the second line from its fourth character; empty when shorter.
    static QString ObtenerCodigoInvitacion(const QString& reply);
    // Whether the code has the form of the codes the survey script makes (32 hexadecimal digits):
    // anything else (empty, a separator, a page of text) cannot be what the script stored.
    static bool CodigoBienFormado(const QString& code);
    // True exactly for -15, the person was already invited.
    static bool IsAnErrorWarning(int status);
    // The session cookies after a reply: the name=value of each cookie it sets, joined by "; ",
    // replacing the former ones; the former ones when it sets none.
    static QString LeerCookies(const HttpExchange::Response& reply, const QString& current);
    // The form body: each value but those of "ovicmd", "ovi" and "rnd" percent-encoded (UTF-8),
    // CR sent as LF in "emailbody" ("%0D" becomes "%0A"), then the form encoding on top.
    static QByteArray Formulario(const QList<QPair<QString, QString>>& campos);

    // ---- Messages ----
    static QString kErrorConectandoABaseDatos();
    static QString kErrorServidorSinLugar();
    static QString kErrorNoinvitoUsuariosNoHayparametrosEmail();
    static QString kErrorHashNoCoincideConInvitacionesHash();
    static QString kErrorInvitandoUsuariosInsertandoEnBaseDatos();
    static QString kErrorInvitandoUsuarioEnviandoEmail();
    static QString kErrorEmailUsuarioRepetido();
    static QString kErrorNoDefinido();
    static QString kZuzidarIvedudPerdioConexion();
    static QString kErrorNoEsScriptInvitation();
    static QString kErrorCodigoNoValido();
    static QString kErrorCodigoRepetido();
    // The login messages (of the invitation socket).
    static QString kErrorFaltaUsuarioClave();
    static QString kErrorIncorrectoUsuarioClave();

  private:
    InvitationSettings settings_;
    QString sessionCookies_;
};
