/*
 * Compares the building blocks of outgoing bodies with exact bytes: an appending writer with a
 * fixed capacity, the C0 head, the pass-station block and the amount that depends on the lane
 * mode. A C0 head is made in two stages: TakeC0Head reads the trade parameters under
 * g_tradeParamsMutex, and WriteC0Head then works from the head alone.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "protocol/kit/c0head.h"
#include "protocol/kit/framewriter.h"
#include "protocol/kit/laneamount.h"
#include "protocol/kit/passstation.h"
#include "protocol/kit/tradeparamssnapshot.h"
#include "tests/protocol/framebytes.h"

namespace {

using testframes::Bytes;
using testframes::Hex;

TEST(FrameWriter, NeverWritesPastItsBuffer)
{
    unsigned char out[6];
    std::memset(out, 0xEE, sizeof out);
    kit::FrameWriter frame(out, 4);
    // The capacity of 4 runs out inside the second call: C1 01 02 03 are kept, while 04 and the
    // three zeros are dropped without moving Length.
    frame.Byte(0xC1).BigEndian32(0x01020304).Zeros(3);
    EXPECT_EQ(frame.Length(), 4);
    EXPECT_EQ(Bytes(out, out + 6), Hex("c1 010203 eeee"));
    int length = -1;
    frame.Finish(&length);
    EXPECT_EQ(length, 4);
}

TEST(C0Head, KeepsTheSecondsAndWritesTheFirstSixteenBytes)
{
    TradeParams params{};
    const Bytes dateTime = Hex("20 24 03 05 07 08 00");
    std::memcpy(params.dateTime, dateTime.data(), 7);
    params.laneMode = 3;
    params.minReread = 2;
    params.powerLevel = 9;
    params.channel = 1;
    params.tradeMode = 2;

    // Taking the head also changes its source: the seconds are stored in params.unixTime, high
    // byte first.
    const kit::C0Head head = kit::TakeC0Head(&params, 0x65E6C4D9);
    EXPECT_EQ(Bytes(params.unixTime, params.unixTime + 4), Hex("65 e6 c4 d9"));
    // The trade mode travels in the head but is not written by WriteC0Head: type, 4 seconds, 7
    // date bytes and 4 settings make up the sixteen.
    EXPECT_EQ(head.tradeMode, 2);

    unsigned char out[1024];
    kit::FrameWriter frame(out);
    kit::WriteC0Head(frame, head);
    EXPECT_EQ(Bytes(out, out + frame.Length()), Hex("c0 65e6c4d9 20240305070800 03 02 09 01"));
}

TEST(C0Head, TakesTheParametersUnderTheirLock)
{
    // The window thread holds the lock while it writes; a C0 built meanwhile waits and
    // sees its whole update.
    std::unique_lock lock(g_tradeParamsMutex);
    g_tradeParams.laneMode = 3;
    std::thread builder([] {
        kit::C0Head head = kit::TakeC0Head(&g_tradeParams, 1);
        EXPECT_EQ(head.laneMode, 4);
        EXPECT_EQ(head.channel, 1);
    });
    // Written while the builder may already be running; without the lock it could still read lane
    // mode 3.
    g_tradeParams.laneMode = 4;
    g_tradeParams.channel = 1;
    // Has to come before the join: the builder waits for this mutex, so joining while holding it
    // would never return.
    lock.unlock();
    builder.join();
}

TEST(PassStation, WritesTheBodyFromItsSources)
{
    TradeParams params{};
    const Bytes mark = Hex("919293949596979899");
    std::memcpy(params.networkNo, Hex("1101").data(), 2);
    std::memcpy(params.stationNo, Hex("2202").data(), 2);
    params.laneNo[0] = 0x03;
    std::memcpy(params.markStation, mark.data(), 9);
    std::memcpy(params.staffNo, Hex("5a5b5c").data(), 3);
    params.shift[0] = 0x01;
    params.laneMode = 7;
    const Bytes plate = Hex("be a9 41 31 32 33 34 35 00 00 00 00");

    unsigned char record[40];
    std::memset(record, 0xEE, sizeof record);
    // The body is 36 bytes long, so from position 2 it ends at 38 and leaves two EE bytes on
    // either side.
    kit::WritePassStation(record, 2, {&params, 0x65E6C4D9, 0x05, plate.data()});
    EXPECT_EQ(Bytes(record, record + 40),
              Hex("eeee 1101 2202 03 65e6c4d9 05 07 919293949596979899 5a5b5c 01 bea9413132333435 00000000 eeee"));

    // A body that does not fit is not written at all.
    unsigned char small[30];
    std::memset(small, 0xEE, sizeof small);
    kit::WritePassStation(small, 0, {&params, 1, 1, plate.data()});
    EXPECT_EQ(small[0], 0xEE);
}

TEST(LaneModeAmount, NationalDeductionsDebitOnlyExitAndOpenLanes)
{
    TradeParams params{};
    std::memcpy(params.amount, Hex("000001f4").data(), 4);
    for (unsigned char laneMode : {3, 4, 6, 7, 8}) {
        params.laneMode = laneMode;
        unsigned char amount[4];
        // Lane modes outside the list get four zero bytes written, so the uninitialised target is
        // defined in either case.
        kit::AmountInLaneModes(params, kit::kExitAndOpenLanes, amount);
        EXPECT_EQ(Bytes(amount, amount + 4), laneMode == 4 || laneMode == 6 ? Hex("000001f4") : Hex("00000000"))
            << int(laneMode);
    }
}

}  // namespace
