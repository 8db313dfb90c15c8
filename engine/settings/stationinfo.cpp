#include <array>
#include <cstring>
#include <string>

#include "engine/settings/settings.h"
#include "platform/bytehelpers.h"
#include "protocol/tradeparams.h"

namespace engine::settings {

namespace {

struct StationField {
    unsigned char* (*field)(TradeParams& params);
    size_t fieldSize;
    int textLength;  // the exact length the text must have
    int byteCount;   // the bytes it gives
};

template <auto Member>
constexpr StationField Field(int textLength, int byteCount)
{
    return {[](TradeParams& params) { return params.*Member; }, sizeof(TradeParams{}.*Member), textLength,
            byteCount};
}

// In the order they are converted.
constexpr std::array<StationField, 10> kStationFields = {{
    Field<&TradeParams::cpuDivFactor>(23, 8),
    Field<&TradeParams::obuDivFactor>(23, 8),
    Field<&TradeParams::networkNo>(5, 2),
    Field<&TradeParams::tradeSequence>(11, 4),
    Field<&TradeParams::laneNo>(1, 1),
    Field<&TradeParams::amount>(11, 4),
    Field<&TradeParams::stationNo>(5, 2),
    Field<&TradeParams::markStation>(26, 9),
    Field<&TradeParams::staffNo>(8, 3),
    Field<&TradeParams::shift>(2, 1),
}};

}  // namespace

int ConvertStationInfo()
{
    for (const StationField& station : kStationFields) {
        // The text is checked and converted outside the lock: the check may
        // show a message box.
        std::array<char, 96> text{};
        {
            std::lock_guard lock(g_tradeParamsMutex);
            std::memcpy(text.data(), station.field(g_tradeParams), station.fieldSize);
        }
        const int length = static_cast<int>(strnlen(text.data(), station.fieldSize));
        if (length != station.textLength)
            return -1;
        if (!IsSpacedHex(text.data(), length))
            return -1;
        // A one-character text leaves its digit's value in the first byte.
        int converted = length;
        HexTextToBytes(text.data(), &converted);

        std::lock_guard lock(g_tradeParamsMutex);
        std::memcpy(station.field(g_tradeParams), text.data(), static_cast<size_t>(station.byteCount));
    }
    return 0;
}

}  // namespace engine::settings
