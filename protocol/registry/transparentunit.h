#pragma once

#include "protocol/regionprotocol.h"

// The slots a transparent-channel variant writes, taken from its unit by
// their names: the F/E slots 0 to 10, the antenna frames, and the lane
// slots 26 and 30, which the family never calls.
template <class Unit>
constexpr CRegionProtocol TransparentUnit()
{
    CRegionProtocol unit;
    unit.BuildInit = Unit::BuildInit;
    unit.ParseE0 = Unit::ParseE0;
    unit.BuildF1 = Unit::BuildF1;
    unit.ParseE1 = Unit::ParseE1;
    unit.BuildF8 = Unit::BuildF8;
    unit.ParseE8 = Unit::ParseE8;
    unit.BuildF9 = Unit::BuildF9;
    unit.ParseE9 = Unit::ParseE9;
    unit.BuildF2 = Unit::BuildF2;
    unit.ParseE2 = Unit::ParseE2;
    unit.BuildF3 = Unit::BuildF3;
    unit.IsEntryTransaction = Unit::IsEntryTransaction;
    unit.OnB4Exception = Unit::OnB4Exception;
    unit.BuildAntennaOn = Unit::BuildAntennaOn;
    unit.BuildAntennaOff = Unit::BuildAntennaOff;
    return unit;
}
