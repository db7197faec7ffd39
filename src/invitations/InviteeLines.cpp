/*
 * Turns typed lines into invitees and, given the addresses already taken, cuts their lines from
 * the text. Parse and Without split the text with the same Lines and read the address with the
 * same EmailOf, so an address that Parse gave out finds its own line again. Neither keeps any
 * state between calls.
 */
#include "invitations/InviteeLines.h"

#include <QStringList>

#include "common/platform/PlatformServices.h"
#include "common/text/InputChecks.h"

namespace InviteeLines {

namespace {

QStringList Lines(const QString& text) {
    QString normalised = text;
    // CR LF is replaced first: if the lone CR were, "a\r\nb" would give an empty line between the
    // two, and the line numbers in messages would no longer match what the user sees.
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return normalised.split(QLatin1Char('\n'));
}

QString EmailOf(const QString& line) {
    return line.section(QLatin1Char(','), 0, 0).trimmed();
}

}  // namespace

bool Parse(const QString& text, QList<Invitee>* invitees, QString* failure) {
    invitees->clear();
    failure->clear();
    const QStringList lines = Lines(text);
    // Collected aside and handed over only at the end, so that a refused line leaves *invitees
    // empty and not half filled.
    QList<Invitee> people;
    for (qsizetype number = 0; number < lines.size(); ++number) {
        const QString& line = lines[number];
        if (line.isEmpty()) {
            continue;
        }
        const QStringList fields = line.split(QLatin1Char(','));
        if (fields.size() > 3) {
            continue;
        }
        Invitee person;
        person.email = EmailOf(line);
        person.name = fields.size() > 1 ? fields[1].trimmed() : QString();
        person.extraData = fields.size() > 2 ? fields[2].trimmed() : QString();
        if (!ModFuncionesGenerales::ValidarTextoEmail(person.email)) {
            *failure = kError() + QStringLiteral(" \" ") + person.email + QStringLiteral(" \" ") +
                       kErrorNoEsEmailValido();
            return false;
        }
        if (InviteeChecks::Check(person, true) == InviteeChecks::Refusal::ForbiddenCharacters) {
            *failure = kErrorCaracteresEnLinea().arg(number + 1);
            return false;
        }
        people << person;
    }
    *invitees = people;
    return true;
}

QString Without(const QString& text, const QStringList& taken) {
    QStringList kept;
    for (const QString& line : Lines(text)) {
        // A line such as ",Ana" has no address to be known by, so it stays even if taken holds an
        // empty text.
        if (!taken.contains(EmailOf(line), Qt::CaseInsensitive) || EmailOf(line).isEmpty()) {
            kept << line;
        }
    }
    const QString left = kept.join(QLatin1Char('\n'));
    return left.trimmed().isEmpty() ? QString() : left;
}

QString kError() {
    return LocalText("WinInvitaManual.kError", "Error:");
}

QString kErrorNoEsEmailValido() {
    return LocalText("WinInvitaManual.kErrorNoEsEmailValido", "is not a valid e-mail address.");
}

QString kErrorCaracteresEnLinea() {
    return LocalText("WinInvitaManual.kErrorCaracteresEnLinea",
                     "Error: Line %1: a name, an e-mail address or extra data cannot contain \"|\".");
}

}  // namespace InviteeLines
