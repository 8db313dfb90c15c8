#pragma once

#include <cstring>

#include "protocol/shanxi/shanxiprotocol.h"
#include "tests/protocol/framebytes.h"
#include "tests/protocol/variantfixture.h"

namespace shanxitest {

using testframes::Bytes;
using testframes::Concat;
using testframes::Hex;

// The fixture's card with its 0019 file's vehicle kind and reserved bytes
// (a1 a2 a3 a4 at 169-172) after the body whose class 02 stands at 142.
inline B4Record Card()
{
    B4Record b4 = varianttest::FixtureCard();
    const unsigned char kind[] = {0xA1, 0xA2, 0xA3, 0xA4};
    std::memcpy(b4.bytes + 169, kind, sizeof kind);
    return b4;
}

// The C7 button chosen, as the installer leaves it, and the exception turns
// as at program start.
class ShanXiTest : public varianttest::VariantTest {
protected:
    ShanXiTest()
    {
        start.exceptionFrame = 1;
        start.card = Card();
    }

    void SetUp() override
    {
        VariantTest::SetUp();
        g_byShanXiTurn = 1;
        g_byShanXiC6Pending = 1;
        g_byShanXiC7Pending = 1;
    }
};

// The 36-byte body under the fixture's parameters and card: network,
// station, lane, entry time, class | state (the lane mode) | mark station,
// staff, shift, plate.
inline Bytes PassStation(unsigned char laneMode)
{
    return Concat({Hex("11 01 22 02 03 65 e6 c4 d9 02"), Bytes{laneMode},
                   Hex("91 92 93 94 95 96 97 98 99 5a 5b 5c 01 be a9 41 31 32 33 34 35 00 00 00 00")});
}

}  // namespace shanxitest
