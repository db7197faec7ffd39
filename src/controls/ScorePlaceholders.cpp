/*
 * Turns a row number into fixed text without keeping state; the case numbers must follow the
 * menu's row order.
 */
#include "controls/ScorePlaceholders.h"

namespace ScorePlaceholders {

QString ForMenuRow(int row) {
    switch (row) {
        case 0:
            return QStringLiteral("%%OVS_Score%%");
        case 1:
            return QStringLiteral("%%OVS_ScorePercentage%%");
        case 2:
            return QStringLiteral("%%OVS_ScoreTotal%%");
        default:
            return {};
    }
}

}  // namespace ScorePlaceholders
