// DateField: the program's date and time fields. A click into a field chooses the part under the
// pointer whole (the year, the month, the day), as Tab does, so that the digits typed next replace
// it: the platform's field takes no digit typed beside a part that is full, and a click leaves the
// cursor there.
#pragma once

class QDateTimeEdit;

namespace DateField {

// Makes the field behave so; the field owns what it installs.
void TypedDigitsReplaceTheClickedPart(QDateTimeEdit* field);

}  // namespace DateField
