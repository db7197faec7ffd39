// The two texts from which the default HTML template package is re-created: "DefaultEng.pht" and
// "DefaultEsp.pht" in the program's data folder, each the whole English or Spanish package file
// in Base64. Each getter reads its file on its first call only and keeps the text for the rest of
// the run, whatever happens to the file afterwards; a missing or unreadable file gives the empty
// text, also on every later call. Owns the two held texts.
#pragma once

#include <QByteArray>

namespace DefaultTemplateTexts {

QByteArray DefaultEng();
QByteArray DefaultEsp();

// Forgets both texts, so that a test can point the data folder elsewhere.
void ForgetReadTextsForTests();

}  // namespace DefaultTemplateTexts
