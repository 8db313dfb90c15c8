#pragma once

// The set-up of the F/E variants' unit tests: the common fixture (fixed
// clock 2024-03-05 07:08:09 UTC, fake link) with the F/E working records
// filled with runs that show where a builder took each byte from.

#include <cstring>
#include <string>

#include "protocol/transparentchannel/records.h"
#include "tests/protocol/variantfixture.h"

namespace transparenttest {

using testframes::Bytes;
using testframes::Hex;
using testframes::HexRun;

// Bytes first, first + 1, ... (count of them).
inline Bytes Seq(int first, int count)
{
    return Hex(HexRun(first, count));
}

// The fixed clock: Unix time and BcdDateTime.
inline const std::string kUnixTime = "65 e6 c4 d9";
inline const std::string kBcdTime = "20 24 03 05 07 08 09";

// Record position i holds: E1 A0 + i, E2 i, E8 E0 + i, E9 80 + i; the OBU
// MAC address of the trade is 01 02 03 04 and the power level 05.
class TransparentTest : public varianttest::VariantTest {
protected:
    void SetUp() override
    {
        VariantTest::SetUp();
        Fill(g_byE1Record, sizeof g_byE1Record, 0xA0);
        Fill(g_byE2Record, sizeof g_byE2Record, 0x00);
        Fill(g_byE8Record, sizeof g_byE8Record, 0xE0);
        Fill(g_byE9Record, sizeof g_byE9Record, 0x80);
        std::memset(g_byE0Record, 0, sizeof g_byE0Record);
        std::memset(g_byF0Fields, 0, sizeof g_byF0Fields);
        std::memset(g_byF1Fields, 0, sizeof g_byF1Fields);
        std::memset(g_byF2Fields, 0, sizeof g_byF2Fields);
        std::memset(g_byF9Templates, 0, sizeof g_byF9Templates);
        std::memset(g_byF3Fields, 0, sizeof g_byF3Fields);
        const unsigned char mac[] = {0x01, 0x02, 0x03, 0x04};
        std::memcpy(g_byF2Fields, mac, sizeof mac);
        g_byF0Fields[kF0PowerLevel] = 0x05;
        g_byF1Fields[kF1BeaconId] = 0x08;
    }

    static void Fill(unsigned char* record, size_t size, int first)
    {
        for (size_t i = 0; i < size; ++i)
            record[i] = static_cast<unsigned char>((first + static_cast<int>(i)) & 0xFF);
    }

    // The body a builder of a step writes.
    template <typename Builder>
    static Bytes Built(Builder build, unsigned char* source, int step)
    {
        unsigned char out[1024] = {};
        int length = -1;
        build(source, step, out, &length);
        return Bytes(out, out + length);
    }
    template <typename Builder>
    static Bytes Built(Builder build, unsigned char* source)
    {
        unsigned char out[1024] = {};
        int length = -1;
        build(source, out, &length);
        return Bytes(out, out + length);
    }
};

}  // namespace transparenttest
