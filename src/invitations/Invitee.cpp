/*
 * Refuses an invitee whose texts or address cannot be sent, and turns the refusal into the message
 * to show. Check gives one reason at a time and Message maps it to its text, so callers can
 * compare the reason without comparing translated words.
 */
#include "invitations/Invitee.h"

#include "common/platform/PlatformServices.h"
#include "common/text/InputChecks.h"

namespace InviteeChecks {

namespace {

bool HoldsSeparator(const QString& text) {
    return text.contains(QLatin1Char('|')) || text.contains(QLatin1Char('\r')) ||
           text.contains(QLatin1Char('\n'));
}

}  // namespace

Refusal Check(const Invitee& invitee, bool withTexts) {
    // Tested before the address, so that an address such as "a|b" is refused for its "|" and not
    // as invalid.
    if (withTexts && (HoldsSeparator(invitee.name) || HoldsSeparator(invitee.email) ||
                      HoldsSeparator(invitee.extraData))) {
        return Refusal::ForbiddenCharacters;
    }
    // The empty address has its own test, so its refusal does not depend on what ValidarTextoEmail
    // makes of one.
    if (invitee.email.isEmpty() || !ModFuncionesGenerales::ValidarTextoEmail(invitee.email)) {
        return Refusal::InvalidAddress;
    }
    return Refusal::None;
}

QString Message(Refusal refusal) {
    switch (refusal) {
        case Refusal::InvalidAddress:
            return kErrorEmailNoValido();
        case Refusal::ForbiddenCharacters:
            return kErrorCaracteresNoPermitidos();
        case Refusal::None:
            break;
    }
    return {};
}

QString kErrorEmailNoValido() {
    return LocalText("InviteeChecks.kErrorEmailNoValido", "Error: The e-mail address is not valid.");
}

QString kErrorCaracteresNoPermitidos() {
    return LocalText("InviteeChecks.kErrorCaracteresNoPermitidos",
                     "Error: Names, e-mail addresses and extra data cannot contain \"|\" or line breaks.");
}

}  // namespace InviteeChecks
