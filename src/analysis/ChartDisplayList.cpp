/*
 * Picks one picture's operations out of the shared list by a full scan, copying them in order.
 */
#include "analysis/ChartDisplayList.h"

std::vector<ChartOperation> ChartDisplayList::On(int picture) const {
    std::vector<ChartOperation> result;
    for (const ChartOperation& operation : operations_) {
        if (operation.picture == picture) {
            result.push_back(operation);
        }
    }
    return result;
}
