#pragma once

#include <array>
#include <type_traits>
#include <utility>

#include "engine/regiontable.h"
#include "protocol/regionprotocol.h"

// Unit tables whose every slot holds a function of its own unit, so a test
// can tell from the protocol table which unit put a slot there.
namespace stubunits {

inline int g_lastUnitCalled = -1;

template <int Unit, typename R, typename... Args>
R Slot(Args...)
{
    g_lastUnitCalled = Unit;
    if constexpr (!std::is_void_v<R>)
        return R{};
}

template <int Unit, typename R, typename... Args>
void Fill(R (*&slot)(Args...))
{
    slot = &Slot<Unit, R, Args...>;
}

template <int Unit>
inline int g_reservedMarker = Unit;

template <int Unit>
CRegionProtocol MakeUnit()
{
    CRegionProtocol t;
    Fill<Unit>(t.BuildInit);
    Fill<Unit>(t.ParseE0);
    Fill<Unit>(t.BuildF1);
    Fill<Unit>(t.ParseE1);
    Fill<Unit>(t.BuildF8);
    Fill<Unit>(t.ParseE8);
    Fill<Unit>(t.BuildF9);
    Fill<Unit>(t.ParseE9);
    Fill<Unit>(t.BuildF2);
    Fill<Unit>(t.ParseE2);
    Fill<Unit>(t.BuildF3);
    Fill<Unit>(t.ParseB2);
    Fill<Unit>(t.ParseB3);
    Fill<Unit>(t.ParseB4);
    Fill<Unit>(t.ParseB5);
    Fill<Unit>(t.ParseB5Alt);
    Fill<Unit>(t.ParseB6);
    Fill<Unit>(t.ParseB7);
    Fill<Unit>(t.ParseB8);
    Fill<Unit>(t.ParseB9);
    Fill<Unit>(t.BuildC0);
    Fill<Unit>(t.BuildC1);
    Fill<Unit>(t.BuildC2);
    Fill<Unit>(t.BuildC3);
    Fill<Unit>(t.BuildC6);
    Fill<Unit>(t.BuildAfterB6);
    Fill<Unit>(t.IsEntryTransaction);
    Fill<Unit>(t.OnB0);
    Fill<Unit>(t.OnB5);
    t.reserved29 = &g_reservedMarker<Unit>;
    Fill<Unit>(t.OnB4Exception);
    Fill<Unit>(t.OnB5Exception);
    Fill<Unit>(t.OnB5ReadRecord);
    Fill<Unit>(t.BuildAntennaOn);
    Fill<Unit>(t.BuildAntennaOff);
    return t;
}

template <size_t... Items>
std::array<CRegionProtocol, sizeof...(Items)> MakeUnits(std::index_sequence<Items...>)
{
    return {MakeUnit<static_cast<int>(Items)>()...};
}

// One stub unit per region item.
inline const std::array<CRegionProtocol, kRegionCount>& Units()
{
    static const auto units = MakeUnits(std::make_index_sequence<kRegionCount>());
    return units;
}

// Items whose unit the lookup below reports missing, bit n for item n.
inline unsigned g_missingUnits = 0;

inline const CRegionProtocol* Lookup(int item)
{
    if (item < 0 || item >= kRegionCount || (g_missingUnits >> item & 1))
        return nullptr;
    return &Units()[item];
}

}  // namespace stubunits
