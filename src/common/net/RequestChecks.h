// RequestChecks: the one test of what the program may ask of a survey script, shared by every
// reader of an address or a login (the results download, the invitation and reminder runs, the
// agreement question, the command line, the windows where they are typed) and by HttpExchange
// itself, so that what a check passed is what the request uses.
//
// An address is one line of visible characters: a line break, another control character, a mark
// or override of the text's direction or an invisible formatting character would let a stored
// address show the author one host and send to another, so an address holding one is no address.
// A user name before "@" goes to the host as a login, and is judged as one. One that passes is
// parsed once here, and shown as the request uses it.
//
// A web server's login goes out as typed or not at all: a user name holding a control character
// (a line break among them) would add lines or parameters to the request's login header, a
// double quote would end a Digest value early, and a colon splits a Basic login into another
// user and password.
#pragma once

#include <QString>
#include <QUrl>

namespace RequestChecks {

enum class AddressFault {
    None,        // an address the program requests
    Refused,     // it holds a character that does not show as itself, or names a user before "@"
                 // that no login can carry as typed (refusal says which)
    NotAScript,  // empty, not http:// or https://, or naming no host
};

struct Address {
    AddressFault fault = AddressFault::NotAScript;
    QUrl url;         // the address as the request uses it; empty unless fault is None
    QString refusal;  // for Refused: the words that refuse it
    bool Usable() const { return fault == AddressFault::None; }
};

// The address as given (the record cuts the blanks around a stored one; a typed one is cut
// here alike), judged and parsed.
Address CheckAddress(const QString& address);
// Whether a parsed address is one the program sends to: http or https, with a host.
bool SendsTo(const QUrl& url);
// The words refusing an address (blanks around it cut) that holds a hidden character, or whose user
// name before "@", which the network layer would give the host as a login, cannot go out as typed
// (LoginRefusal); empty for any other address.
QString AddressRefusal(const QString& address);
// A usable address on one line, as the request sends it: percent-encoded, the host in its ASCII
// form.
QString AsRequested(const QUrl& url);

// Why the user name cannot go out as a web server's login, in words, or the empty text. An empty
// user name (no login) passes.
QString LoginRefusal(const QString& user);

// The text with every hidden character written as "[U+XXXX]", for words that quote a refused
// text: such words show on one line, in the direction they are written.
QString Visible(const QString& text);

// How many characters of a server's value words quote at most.
inline constexpr qsizetype kMostCited = 60;
// A value a server sent (a login scheme, an algorithm's name, the database's words), as the words
// that quote it show it: every hidden character written out as Visible writes it, and no more
// than `most` characters of that, cut before a written-out character rather than through it, with
// "…" after. A server may send anything there, twenty thousand characters as well as markup;
// the windows show every such text as plain text, so markup stays the characters it is.
QString Cited(const QString& value, qsizetype most = kMostCited);
QString Cited(const QByteArray& value, qsizetype most = kMostCited);

QString kErrorDireccionConOcultos();
QString kErrorUsuarioNoValido();

}  // namespace RequestChecks
