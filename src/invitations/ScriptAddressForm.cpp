/*
 * Carries the survey script's address and login between the document and the window that edits
 * them. Load fills the three texts, Check judges them without touching the document,
 * ClearTextWarning gives an advice that blocks nothing, and Save runs Check again before it
 * writes. Problems come back as an Outcome with its message and icon, so no box is opened here.
 */
#include "invitations/ScriptAddressForm.h"
#include "document/DocumentChange.h"

#include <QHostAddress>
#include <QUrl>

#include "common/net/RequestChecks.h"
#include "common/platform/Exceptions.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/StorageFault.h"
#include "common/text/ColorHelpers.h"
#include "document/InvitacionesParametros.h"
#include "document/SurveySettings.h"

// The braces fill the struct by position, so this order must follow the fields: url, user,
// password.
ScriptAddressForm ScriptAddressForm::Load(Database* db) {
    // The address as the invitation runs use it, on one line.
    const SurveySettings settings = SurveySettings::Read(db);
    return {settings.invitationUrl, settings.invitationUser, settings.invitationPassword};
}

// Stops at the first problem, the missing address before its contents and the address before the
// user name, so the user reads one message at a time.
Outcome ScriptAddressForm::Check() const {
    if (url.trimmed().isEmpty()) {
        return WithMessage(Outcome::State::Refused, kErrorAsignarUnURL(), ModMensajes::kStopIcon);
    }
    // What the runs would refuse is refused as it is typed, in their words.
    if (const QString hidden = RequestChecks::AddressRefusal(url.trimmed()); !hidden.isEmpty()) {
        return WithMessage(Outcome::State::Refused, hidden, ModMensajes::kStopIcon);
    }
    if (const QString login = RequestChecks::LoginRefusal(user); !login.isEmpty()) {
        return WithMessage(Outcome::State::Refused, login, ModMensajes::kStopIcon);
    }
    // A default Outcome stands for no objection; Save goes on because its state is not Refused.
    return {};
}

// The scheme is compared without regard to case, but the stored address must match letter for
// letter once blanks are cut: a change of case in the path counts as a new address and warns
// again.
QString ScriptAddressForm::ClearTextWarning(const QString& storedUrl) const {
    const QString address = url.trimmed();
    const QUrl parsed(address);
    if (parsed.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) != 0 ||
        address == storedUrl.trimmed()) {
        return {};
    }
    // A server on this computer is reached without crossing any network.
    const QString host = parsed.host();
    // QHostAddress understands literal addresses and does no name lookup. A host name gives a null
    // address, which is not loopback, so localhost needs its own comparison.
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
        QHostAddress(host).isLoopback()) {
        return {};
    }
    return kAvisoDireccionSinCifrar();
}

Outcome ScriptAddressForm::Save(Database* db) const {
    // Repeated here so that a caller who skipped Check still cannot store a refused form.
    if (Outcome refusal = Check(); refusal.state == Outcome::State::Refused) {
        return refusal;
    }
    try {
        // A result below 1 means that no row took the values, which is reported as a failure
        // although the database raised nothing.
        if (InvitacionesParametros(db).ActualizarURLovinvitations(url, user, password) < 1) {
            return WithMessage(Outcome::State::Failed, kErrorGuardarURL(), ModMensajes::kStopIcon);
        }
    } catch (const DBStructureException& failure) {
        // The database's reason alone: the statement's text is no concern of the user's.
        return WithMessage(
            Outcome::State::Failed,
            StorageFault::TextoO(failure, kErrorGuardarURL() + QLatin1Char('\n') + failure.DatabaseMessage()),
            ModMensajes::kStopIcon);
    }
    // Reached once the write has succeeded; the early returns above keep listeners from hearing of
    // a change that did not happen.
    DocumentChange::Announce(db, DocumentChange::Changed, DocumentChange::Element::Settings);
    return Done();
}

QString ScriptAddressForm::kConfigurarURLPHP() {
    return LocalText("WinURLinvitacionPHP.kConfigurarURLPHP", "Survey File URL");
}
QString ScriptAddressForm::kstURL() {
    return LocalText("WinURLinvitacionPHP.kstURL", "URL:");
}
QString ScriptAddressForm::kstLogin() {
    return LocalText("WinURLinvitacionPHP.kstLogin", "Username:");
}
QString ScriptAddressForm::kstPassword() {
    return LocalText("WinURLinvitacionPHP.kstPassword", "Password:");
}
QString ScriptAddressForm::kstLoginOpcional() {
    return LocalText("WinURLinvitacionPHP.kstLoginOpcional", "Login information (optional)");
}
QString ScriptAddressForm::kErrorAsignarUnURL() {
    return LocalText("WinURLinvitacionPHP.kErrorAsignarUnURL", "Error: Please enter the URL of this survey.");
}
QString ScriptAddressForm::kErrorGuardarURL() {
    return LocalText("WinURLinvitacionPHP.kErrorGuardarURL", "Error: Unable to update the survey file URL.");
}
QString ScriptAddressForm::kAvisoDireccionSinCifrar() {
    return LocalText("WinURLinvitacionPHP.kAvisoDireccionSinCifrar",
                     "Warning: this address begins with http://, so the survey's access key and the login "
                     "travel unencrypted, and anyone on the way can read them and use them. Use an https:// "
                     "address if the web server offers one.");
}
