#pragma once

#include <cstring>

#include "tests/protocol/framebytes.h"
#include "tests/protocol/variantfixture.h"

namespace shandongtest {

using testframes::Bytes;
using testframes::Concat;
using testframes::Hex;

// The card's 0019 file as the B4 parser leaves it at 133, in the form this
// variant's C3 and C6 write it: class 07 at its byte 10, entry PSAM c1..c6
// at 12-17, entry sequence 2b at 18. Byte 21, where a headed file would
// hold the sequence, holds 99 to show it is not read.
inline B4Record Card()
{
    B4Record b4 = varianttest::FixtureCard();
    const unsigned char psam[] = {0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6};
    b4.bytes[143] = 0x07;
    std::memcpy(b4.bytes + 145, psam, sizeof psam);
    b4.bytes[151] = 0x2B;
    b4.bytes[154] = 0x99;
    return b4;
}

// The fixture's parameters with a refileflag, the trade sequence 00 00 12 34
// and, after the three staff bytes, the '0' the settings text leaves there.
class ShanDongTest : public varianttest::VariantTest {
protected:
    ShanDongTest()
    {
        start.params.refileFlag = 0x01;
        start.params.tradeSequence[2] = 0x12;
        start.params.tradeSequence[3] = 0x34;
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

}  // namespace shandongtest
