#pragma once

#include "protocol/regionprotocol.h"

// The slots most lane variants write, taken from a unit by their names:
// ParseB2 to ParseB5Alt, BuildC0 to BuildC3, BuildC6, IsEntryTransaction,
// OnB0, OnB5 and the antenna frames. A unit without a BuildC3 leaves slot 23
// to an earlier installer. The slots a variant writes beyond these come in
// `extra`.
template <class Unit>
constexpr CRegionProtocol LaneUnit(CRegionProtocol extra = {})
{
    CRegionProtocol unit = extra;
    unit.ParseB2 = Unit::ParseB2;
    unit.ParseB3 = Unit::ParseB3;
    unit.ParseB4 = Unit::ParseB4;
    unit.ParseB5 = Unit::ParseB5;
    unit.ParseB5Alt = Unit::ParseB5Alt;
    unit.BuildC0 = Unit::BuildC0;
    unit.BuildC1 = Unit::BuildC1;
    unit.BuildC2 = Unit::BuildC2;
    if constexpr (requires { Unit::BuildC3; })
        unit.BuildC3 = Unit::BuildC3;
    unit.BuildC6 = Unit::BuildC6;
    unit.IsEntryTransaction = Unit::IsEntryTransaction;
    unit.OnB0 = Unit::OnB0;
    unit.OnB5 = Unit::OnB5;
    unit.BuildAntennaOn = Unit::BuildAntennaOn;
    unit.BuildAntennaOff = Unit::BuildAntennaOff;
    return unit;
}
