// SurveyAccessKey, the key as the document holds it: the one reading of the stored key. A topic
// header of its own, so that AgreedDestinations, whose records are bound to the key and which
// SurveyAccessKey tells of a new key, reads it without including the unit that tells it.
#pragma once

#include <QString>

class Database;

namespace SurveyAccessKey {

// The key the document holds; empty when it holds none.
QString Stored(Database* db);
// Whether the text is a key as NewKey makes it; anything else (a hand-edited or damaged row) would
// only let a weaker or broken key reach the server, so it counts as none.
bool IsWellFormedKey(const QString& key);

}  // namespace SurveyAccessKey
