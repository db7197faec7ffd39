// ScorePlaceholders: the score placeholders that the style bar's Score menu inserts into a page
// text, which the generated web survey replaces with the respondent's score.
#pragma once

#include <QString>

namespace ScorePlaceholders {

// Row 0 "%%OVS_Score%%", 1 "%%OVS_ScorePercentage%%", 2 "%%OVS_ScoreTotal%%"; any other row the
// empty text.
QString ForMenuRow(int row);

}  // namespace ScorePlaceholders
