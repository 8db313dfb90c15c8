#pragma once

#include "protocol/records.h"
#include "tests/protocol/framebytes.h"
#include "tests/protocol/variantfixture.h"

namespace jiangxitest {

using testframes::Bytes;
using testframes::Concat;
using testframes::Hex;

// The fixture's pass-station body with the class of the headed 0019 file
// (05) and a circulation state (the lane mode).
inline Bytes PassStation(unsigned char laneMode)
{
    return Concat({Hex("11 01 22 02 03 65 e6 c4 d9 05"), Bytes{laneMode}, Hex("91 92 93 94 95 96 97 98 99 5a 5b 5c 01"),
                   varianttest::kCardPlate12});
}
// The card's file 0019 as these variants write it.
inline Bytes File0019(unsigned char laneMode)
{
    return Concat({Hex("aa 29 00"), PassStation(laneMode), Hex("01 02 03 04")});
}
inline const Bytes kTradeTime = Hex("20 24 03 05 07 08 09");

// A card on B4Record, the write-file parameter set and the exception choice
// C7, as both 江西 installers leave it.
class JiangXiTest : public varianttest::VariantTest {
protected:
    JiangXiTest()
    {
        start.params.wrfileFlag = 1;
        start.exceptionFrame = 1;
        start.card = varianttest::FixtureCard();
    }
};

}  // namespace jiangxitest
