#pragma once

#include <algorithm>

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

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

constexpr PixelSize ToPixelSize(int widthUnits, int heightUnits)
{
    return {ToPixelsX(widthUnits), ToPixelsY(heightUnits)};
}

// The client size a dialog opens at. The bench's font makes some templates
// taller than a laptop screen, so a client that, with the window frame
// around it, would not fit the screen's available area is scaled down, one
// factor for both sides (rounded down), until it does; one that fits keeps
// its size. The client's sides are positive.
constexpr PixelSize FitToArea(PixelSize client, PixelSize frame, PixelSize available)
{
    const PixelSize room{std::max(0, available.width - frame.width), std::max(0, available.height - frame.height)};
    if (client.width <= room.width && client.height <= room.height)
        return client;
    // The ratios room / client cross-multiplied: the smaller one binds.
    const long long byWidth = static_cast<long long>(room.width) * client.height;
    const long long byHeight = static_cast<long long>(room.height) * client.width;
    if (byWidth <= byHeight)
        return {room.width, static_cast<int>(byWidth / client.width)};
    return {static_cast<int>(byHeight / client.height), room.height};
}

}  // namespace dialogunits
