/*
 * Walks a text one character at a time, sorts each character as visible or as some kind of hidden
 * one, and builds refusals and quotes from that. The searches and the quoting share HiddenKind, so
 * a hidden character that causes a refusal also appears written out in its message. CheckAddress
 * trims the text, asks AddressRefusal, which passes the user name before "@" to LoginRefusal, and
 * hands out a parsed address only when no refusal came back. Nothing is kept between calls.
 */
#include "common/net/RequestChecks.h"

#include <QChar>

#include "common/platform/PlatformServices.h"

namespace RequestChecks {

namespace {

// What a character that does not show as itself does to a text.
enum class Hidden { None, LineBreak, Control, Direction, Format };

// The listed codes are matched before the Unicode category is asked, because the category would
// call U+000A a plain control and U+200E a plain format character, and the refusal would then name
// the wrong thing. A tab is not listed, so it counts as a control.
Hidden HiddenKind(char32_t code) {
    switch (code) {
        case 0x0A:
        case 0x0B:
        case 0x0C:
        case 0x0D:
        case 0x85:
        case 0x2028:
        case 0x2029:
            return Hidden::LineBreak;
        case 0x061C:
        case 0x200E:
        case 0x200F:
            return Hidden::Direction;
        default:
            break;
    }
    if ((code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069)) {
        return Hidden::Direction;
    }
    switch (QChar::category(code)) {
        case QChar::Other_Control:
            return Hidden::Control;
        case QChar::Other_Format:
        case QChar::Other_Surrogate:  // half of a pair, alone
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return Hidden::Format;
        default:
            return Hidden::None;
    }
}

// Calls `each` with every character of the text (a surrogate pair as one, a lone half as
// itself) and the length it takes in the text, until `each` returns false.
template <typename Each>
void ForEachCharacter(const QString& text, Each each) {
    // The step is 2 after a pair and 1 otherwise. The bound on at + 1 is tested before the next
    // unit is read, so a high half at the very end goes out alone with length 1.
    for (qsizetype at = 0; at < text.size();) {
        const QChar unit = text.at(at);
        if (unit.isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate()) {
            if (!each(QChar::surrogateToUcs4(unit, text.at(at + 1)), 2)) {
                return;
            }
            at += 2;
            continue;
        }
        if (!each(char32_t(unit.unicode()), 1)) {
            return;
        }
        ++at;
    }
}

// Returning false at the first hidden character ends the walk. If it went on, the next visible
// character would set found back to None.
Hidden FirstHidden(const QString& text) {
    Hidden found = Hidden::None;
    ForEachCharacter(text, [&found](char32_t code, int) {
        found = HiddenKind(code);
        return found == Hidden::None;
    });
    return found;
}

QString HiddenWords(Hidden kind) {
    switch (kind) {
        case Hidden::LineBreak:
            return LocalText("RequestChecks.kSaltoDeLinea", "a line break");
        case Hidden::Control:
            return LocalText("RequestChecks.kCaracterDeControl", "a control character");
        case Hidden::Direction:
            return LocalText("RequestChecks.kCaracterDeDireccion",
                             "a character that changes the direction of text");
        case Hidden::Format:
        case Hidden::None:
            break;
    }
    return LocalText("RequestChecks.kCaracterInvisible", "an invisible formatting character");
}

// One character as the words that quote a text show it: itself, or "[U+XXXX]" when it is hidden.
QString Written(char32_t code, int length) {
    if (HiddenKind(code) == Hidden::None) {
        // A code of length 2 does not fit one char16_t, so it is turned back into its surrogate
        // pair.
        return length == 2 ? QString::fromUcs4(&code, 1) : QString(QChar(char16_t(code)));
    }
    // The padding only lengthens: U+000A gives "A" and then "[U+000A]", while a five-digit code
    // keeps all its digits.
    return QStringLiteral("[U+") + QString::number(code, 16).toUpper().rightJustified(4, u'0') +
           QLatin1Char(']');
}

}  // namespace

QString Visible(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    ForEachCharacter(text, [&](char32_t code, int length) {
        shown += Written(code, length);
        return true;
    });
    return shown;
}

// The limit counts the UTF-16 units of the written-out form. With most at 8, "ab", a line break
// and "cd" give "ab…": the break needs 8 units on top of the 2 already there. The ellipsis comes
// on top of the limit, and the walk stops at the cut, so a huge value is not read to its end.
QString Cited(const QString& value, qsizetype most) {
    QString shown;
    bool cut = false;
    ForEachCharacter(value, [&](char32_t code, int length) {
        const QString one = Written(code, length);
        if (shown.size() + one.size() > most) {
            cut = true;
            return false;
        }
        shown += one;
        return true;
    });
    return cut ? shown + QChar(0x2026) : shown;
}

QString Cited(const QByteArray& value, qsizetype most) {
    // A header's bytes, each one character as the network layer reads them.
    return Cited(QString::fromLatin1(value), most);
}

QString AddressRefusal(const QString& given) {
    const QString address = given.trimmed();
    if (const Hidden kind = FirstHidden(address); kind != Hidden::None) {
        // One arg call fills both places at once. With two chained calls, a "%2" inside the
        // address, as in "%2F", could be taken for the second place.
        return kErrorDireccionConOcultos().arg(Visible(address), HiddenWords(kind));
    }
    // Decoded as the network layer decodes it before it offers it as the login.
    return LoginRefusal(QUrl(address).userName(QUrl::FullyDecoded));
}

bool SendsTo(const QUrl& url) {
    return url.isValid() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
           !url.host().isEmpty();
}

Address CheckAddress(const QString& given) {
    const QString address = given.trimmed();
    Address checked;
    checked.refusal = AddressRefusal(address);
    if (!checked.refusal.isEmpty()) {
        checked.fault = AddressFault::Refused;
        return checked;
    }
    const QUrl url(address);
    if (address.isEmpty() || !SendsTo(url)) {
        return checked;
    }
    checked.fault = AddressFault::None;
    checked.url = url;
    return checked;
}

QString AsRequested(const QUrl& url) {
    // The encoded form is pure ASCII, so reading it as Latin-1 loses nothing.
    return QString::fromLatin1(url.toEncoded());
}

// The walk ends at the first character that sets words, so the message names that one only.
// Direction and formatting characters set none and pass here.
QString LoginRefusal(const QString& user) {
    QString words;
    ForEachCharacter(user, [&words](char32_t code, int) {
        const Hidden kind = HiddenKind(code);
        if (kind == Hidden::LineBreak || kind == Hidden::Control) {
            words = HiddenWords(kind);
        } else if (code == U'"') {
            words = LocalText("RequestChecks.kComillas", "a double quote (\")");
        } else if (code == U':') {
            words = LocalText("RequestChecks.kDosPuntos", "a colon (:)");
        }
        return words.isEmpty();
    });
    return words.isEmpty() ? QString() : kErrorUsuarioNoValido().arg(Visible(user), words);
}

QString kErrorDireccionConOcultos() {
    return LocalText("RequestChecks.kErrorDireccionConOcultos",
                     "Error: The address \"%1\" holds %2. An address with line breaks, control characters or "
                     "characters that change the direction of text can show one host and send to another: "
                     "nothing is sent to it. Enter your survey's address again.");
}

QString kErrorUsuarioNoValido() {
    return LocalText("RequestChecks.kErrorUsuarioNoValido",
                     "Error: The user name \"%1\" of the web server's login holds %2, which the login cannot "
                     "carry as typed: nothing is sent with it. Enter the user name again.");
}

}  // namespace RequestChecks
