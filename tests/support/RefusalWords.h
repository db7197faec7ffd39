// RefusalWords: the words with which an address or a web server's login that cannot go out as
// typed is refused, transcribed once for the tests of every reader that refuses them (the Update
// window, the invitation runs, the command line): %1 the text shown with its hidden characters
// written out, %2 what it holds.
#pragma once

#include <QString>

namespace RefusalWords {

inline QString Address() {
    return QStringLiteral(
        "Error: The address \"%1\" holds %2. An address with line breaks, control characters or characters "
        "that change the direction of text can show one host and send to another: nothing is sent to it. "
        "Enter your survey's address again.");
}

inline QString User() {
    return QStringLiteral(
        "Error: The user name \"%1\" of the web server's login holds %2, which the login cannot carry as "
        "typed: nothing is sent with it. Enter the user name again.");
}

}  // namespace RefusalWords
