#pragma once

// The dialog templates give positions in dialog units; the bench lays them
// out with the base units of its 9-point dialog font at 96 dots per inch:
// 7 pixels per 4 units across, 15 pixels per 8 units down.
namespace dialogunits {

inline constexpr int kBaseX = 7;
inline constexpr int kBaseY = 15;

// Rounded to the nearest pixel, as the system's unit conversion does.
constexpr int ToPixelsX(int units)
{
    return (units * kBaseX + 2) / 4;
}
constexpr int ToPixelsY(int units)
{
    return (units * kBaseY + 4) / 8;
}

}  // namespace dialogunits
