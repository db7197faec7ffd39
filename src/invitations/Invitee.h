// Invitee: one person of an invitation or reminder run, as the user gave them (texts as typed:
// the run itself doubles the single quotes that the survey script expects doubled), and the
// checks that refuse a person before anything is posted.
#pragma once

#include <QString>

struct Invitee {
    QString name;
    QString email;
    QString extraData;
};

namespace InviteeChecks {

enum class Refusal { None, InvalidAddress, ForbiddenCharacters };

// Why the person cannot be sent to the script. Every run refuses an e-mail address that is empty
// or fails the e-mail check; an invitation run (withTexts) first refuses "|", CR or LF in the
// name, address or extra data, which the script's invitee list and the results download cannot
// carry.
Refusal Check(const Invitee& invitee, bool withTexts);
// The message of a refusal (empty for None).
QString Message(Refusal refusal);

QString kErrorEmailNoValido();
QString kErrorCaracteresNoPermitidos();

}  // namespace InviteeChecks
