#pragma once

#include <QRect>

#include "platform/dialogunits.h"

namespace dialogunits {

inline QRect ToPixels(int x, int y, int width, int height)
{
    const int left = ToPixelsX(x);
    const int top = ToPixelsY(y);
    return QRect(left, top, ToPixelsX(x + width) - left, ToPixelsY(y + height) - top);
}

}  // namespace dialogunits

// Client size of the main window's template, in dialog units.
inline constexpr int kDialogWidthDu = 586;
inline constexpr int kDialogHeightDu = 316;
