// FormatNumber: a real number written by a number-format pattern, as chart value texts are.
// "#" writes the number rounded to a whole one, "#." followed by n "0" (or "#") with n decimals;
// at least one digit stands before the decimal point. Characters around the digit placeholders are
// written as they stand, a backslash taking the next character literally ("#\%" gives "12%"); a
// per-cent sign does not scale the number. Halves round away from zero. Without any placeholder
// the number is written in its shortest form followed by the pattern's characters.
#pragma once

#include <QString>

QString FormatNumber(double value, const QString& pattern);
