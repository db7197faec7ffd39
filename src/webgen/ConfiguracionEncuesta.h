// ConfiguracionEncuesta: the survey's pages and questions as lines of a PHP array, for the
// pre-release "Create Config File" command, which shows them for the user to copy. Pages and
// questions are numbered by their display position (from 1), their ids and texts taken from the
// survey file; every line ends with a line feed. The texts stand between single quotes, escaped
// so that a quote or backslash in a text cannot end the literal.
#pragma once

#include <QString>

class Database;

namespace ConfiguracionEncuesta {

// The whole text; empty for a survey without pages. A reader query that finds nothing raises the
// readers' RuntimeException.
QString Texto(Database* db);

}  // namespace ConfiguracionEncuesta
