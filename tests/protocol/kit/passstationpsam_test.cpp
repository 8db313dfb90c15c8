#include <gtest/gtest.h>

#include <cstring>

#include "protocol/kit/passstationpsam.h"
#include "tests/protocol/framebytes.h"

namespace {

using testframes::Bytes;
using testframes::Hex;

TradeParams Params()
{
    TradeParams params{};
    std::memcpy(params.networkNo, Hex("1101").data(), 2);
    std::memcpy(params.stationNo, Hex("2202").data(), 2);
    params.laneNo[0] = 0x03;
    // Three staff bytes and the byte the settings text leaves after them.
    std::memcpy(params.staffNo, Hex("5a5b5c30").data(), 4);
    params.shift[0] = 0x01;
    params.laneMode = 4;
    return params;
}

TEST(PassStationPsam, WritesTheBodyFromItsSources)
{
    const TradeParams params = Params();
    const Bytes psam = Hex("c1c2c3c4c5c6");
    const Bytes plate = Hex("be a9 41 31 32 33 34 35 00 00 00 00");
    unsigned char record[40];
    std::memset(record, 0xEE, sizeof record);
    kit::WritePassStationPsam(record, 2, {&params, 0x65E6C4D9, 0x07, psam.data(), 0x2B, plate.data()});
    EXPECT_EQ(Bytes(record, record + 40),
              Hex("eeee 1101 220202 03 65e6c4d9 07 04 c1c2c3c4c5c6 2b 5a5b5c30 01 bea9413132333435 00000000 eeee"));

    // Without a card's PSAM or plate those fields are zero.
    kit::WritePassStationPsam(record, 2, {&params, 0x65E6C4D9, 0x07, nullptr, 0x2B, nullptr});
    EXPECT_EQ(Bytes(record + 14, record + 20), Bytes(6, 0x00));
    EXPECT_EQ(Bytes(record + 26, record + 38), Bytes(12, 0x00));

    // A body that does not fit is not written at all.
    unsigned char small[40];
    std::memset(small, 0xEE, sizeof small);
    kit::WritePassStationPsam(small, 5, {&params, 1, 1, psam.data(), 1, plate.data()});
    EXPECT_EQ(Bytes(small, small + 40), Bytes(40, 0xEE));
}

}  // namespace
