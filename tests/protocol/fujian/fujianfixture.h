#pragma once

#include <cstring>

#include "tests/protocol/framebytes.h"
#include "tests/protocol/variantfixture.h"

namespace fujiantest {

// The common parameter set with a trade sequence of 12 34 00 2A and the
// write-file flag set.
inline TradeParams FixtureParams()
{
    TradeParams params = varianttest::FixtureParams();
    const unsigned char sequence[] = {0x12, 0x34, 0x00, 0x2A};
    std::memcpy(params.tradeSequence, sequence, sizeof sequence);
    params.wrfileFlag = 1;
    return params;
}

// Pass-station body of the fixture up to the class: network, station, lane,
// entry time (the fixed clock).
inline const testframes::Bytes kStationHead = testframes::Hex("11 01 22 02 03 65 e6 c4 d9");
// After the class and the circulation state (the lane mode).
inline const testframes::Bytes kMarkStation = testframes::Hex("91 92 93 94 95 96 97 98 99");
// Staff and shift.
inline const testframes::Bytes kStaffShift = testframes::Hex("5a 5b 5c 01");
inline const testframes::Bytes kTradeTime = testframes::Hex("20 24 03 05 07 08 09");
// The 福建省标 card file's 14-byte plate: 京A12345 and two more bytes.
inline const testframes::Bytes kCardPlate14 = testframes::Hex("be a9 41 31 32 33 34 35 00 00 00 00 cc dd");

// With the exception choice C7 (1) and the record-read choice 7 preset.
class FuJianTest : public varianttest::VariantTest {
protected:
    FuJianTest()
    {
        start.params = FixtureParams();
        start.exceptionFrame = 1;
        start.recordReadFrame = 7;
    }

    // A card on B4Record with the 14-byte plate (class 02 at 142, 05 at 145).
    void PutCard() { varianttest::PutCard(g_b4Record, kCardPlate14); }
};

}  // namespace fujiantest
