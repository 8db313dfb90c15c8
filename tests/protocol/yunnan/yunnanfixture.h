#pragma once

#include <cstring>

#include "tests/protocol/framebytes.h"
#include "tests/protocol/variantfixture.h"

namespace yunnantest {

using testframes::Bytes;
using testframes::Concat;
using testframes::Hex;

// The card's 0019 file as the B4 parser leaves it at 133, its three head
// bytes first: class 07 at 146, entry PSAM c1..c6 at 148-153, entry
// sequence 2b at 154. FixtureCard's classes at 142 and 145 stay in place to
// show they are not read.
inline B4Record Card()
{
    B4Record b4 = varianttest::FixtureCard();
    const unsigned char psam[] = {0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6};
    b4.bytes[146] = 0x07;
    std::memcpy(b4.bytes + 148, psam, sizeof psam);
    b4.bytes[154] = 0x2B;
    return b4;
}

// The fixture's parameters with a refileflag and, after the three staff
// bytes, the byte the settings leave there.
class YunNanTest : public varianttest::VariantTest {
protected:
    YunNanTest()
    {
        start.params.refileFlag = 0x01;
        start.params.recordNum = 5;
        start.params.staffNo[3] = 0x30;
        start.card = Card();
    }
};

// The 36-byte body under those parameters and that card: network, station
// (its second byte twice), lane, entry time | class | state (the lane mode)
// | entry PSAM, sequence, four staff bytes, shift, plate.
inline Bytes PassStation(unsigned char laneMode)
{
    return Concat({Hex("11 01 22 02 02 03 65 e6 c4 d9 07"), Bytes{laneMode},
                   Hex("c1 c2 c3 c4 c5 c6 2b 5a 5b 5c 30 01 be a9 41 31 32 33 34 35 00 00 00 00")});
}

}  // namespace yunnantest
