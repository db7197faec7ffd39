// DWToolbarOptions: the margins of a toolbar's layout, owned by its toolbar: the space left free
// at each end of the bar and the extra space every button adds on its left and right.
#pragma once

struct DWToolbarOptions {
    int OffsetFromSides = 13;
    int ItemsLeftMargin = 0;
    int ItemsRightMargin = 0;
};
