#pragma once

// Shared by the 贵州 and 广西 tests: a fixed clock, one parameter set, the
// shared records cleared, and a fake link that keeps what the steps send.

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "link/linkfacade.h"
#include "platform/clock.h"
#include "protocol/records.h"
#include "protocol/regionprotocol.h"
#include "protocol/tradeparams.h"
#include "protocol/tradetacrecord.h"
#include "protocol/variantflags.h"

namespace guizhoutest {

using Bytes = std::vector<unsigned char>;

// 2024-03-05 07:08:09 UTC, 0x65E6C4D9 seconds.
inline constexpr long long kFixedSeconds = 1709622489;

// An exit lane (4) with an amount of 5.00 元 and a record count of 3; the C0
// fields were taken at 07:08:00, before the clock the builders read.
inline TradeParams FixtureParams()
{
    TradeParams params{};
    const unsigned char network[] = {0x11, 0x01}, station[] = {0x22, 0x02}, lane[] = {0x03};
    const unsigned char mark[] = {0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99};
    const unsigned char sequence[] = {0x00, 0x00, 0x00, 0x2A};
    const unsigned char cpuDiv[] = {0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8};
    const unsigned char obuDiv[] = {0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xB8};
    const unsigned char amount[] = {0x00, 0x00, 0x01, 0xF4};
    const unsigned char staff[] = {0x5A, 0x5B, 0x5C}, shift[] = {0x01};
    const unsigned char dateTime[] = {0x20, 0x24, 0x03, 0x05, 0x07, 0x08, 0x00};
    std::memcpy(params.networkNo, network, sizeof network);
    std::memcpy(params.stationNo, station, sizeof station);
    std::memcpy(params.laneNo, lane, sizeof lane);
    std::memcpy(params.markStation, mark, sizeof mark);
    std::memcpy(params.tradeSequence, sequence, sizeof sequence);
    std::memcpy(params.cpuDivFactor, cpuDiv, sizeof cpuDiv);
    std::memcpy(params.obuDivFactor, obuDiv, sizeof obuDiv);
    std::memcpy(params.amount, amount, sizeof amount);
    std::memcpy(params.staffNo, staff, sizeof staff);
    std::memcpy(params.shift, shift, sizeof shift);
    std::memcpy(params.dateTime, dateTime, sizeof dateTime);
    params.laneMode = 4;
    params.minReread = 5;
    params.powerLevel = 0x1F;
    params.channel = 1;
    params.tradeMode = 2;
    params.recordNum = 3;
    return params;
}

// A card with OBUID 01 02 03 04 and the plate 京A12345 (GBK); class 02 at
// the plain 0019 form's position, 05 at the headed form's.
inline B4Record FixtureCard()
{
    B4Record b4;
    const unsigned char obu[] = {0x01, 0x02, 0x03, 0x04};
    const unsigned char plate[] = {0xBE, 0xA9, 0x41, 0x31, 0x32, 0x33, 0x34, 0x35, 0x00, 0x00, 0x00, 0x00};
    std::memcpy(b4.bytes + B4Record::obuId, obu, sizeof obu);
    std::memcpy(b4.bytes + B4Record::cardPlate, plate, sizeof plate);
    b4.bytes[B4Record::plainVehicleClass] = 0x02;
    b4.bytes[B4Record::headedVehicleClass] = 0x05;
    return b4;
}

// Fixes the clock and the shared globals for one test, keeps every frame a
// step sends through the facade, and restores it all afterwards.
class VariantTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto moment = platform::WallClock::time_point(std::chrono::seconds(kFixedSeconds));
        platform::SetClock([moment] { return moment; });
        g_tradeParams = FixtureParams();
        g_tradeTacRecord = TradeTacRecord{};
        g_regionProtocol = CRegionProtocol{};
        g_b4Record = FixtureCard();
        g_b5Record = B5Record{};
        // Working records as at program start (the C2 stop type is never
        // written, so it stays 00).
        std::memset(g_byC1Fields, 0, sizeof g_byC1Fields);
        std::memset(g_byC2Fields, 0, sizeof g_byC2Fields);
        std::memset(g_byC3Fields, 0, sizeof g_byC3Fields);
        std::memset(g_byC6Fields, 0, sizeof g_byC6Fields);
        std::memset(g_byC7Fields, 0, sizeof g_byC7Fields);
        std::memset(g_byC8Fields, 0, sizeof g_byC8Fields);
        g_nExceptionFrame = -1;
        g_nRecordReadFrame = -1;
        g_nTransport = 1;
        sent().clear();
        sendResult() = 0;
        rsulink::SetFakeLink({[](int transport, const unsigned char* body, int length) {
                                  sent().push_back({transport, Bytes(body, body + length)});
                                  return sendResult();
                              },
                              nullptr});
    }
    void TearDown() override
    {
        rsulink::SetFakeLink({});
        platform::SetClock(nullptr);
        g_regionProtocol = CRegionProtocol{};
        g_nExceptionFrame = -1;
        g_nRecordReadFrame = -1;
        g_nTransport = 0;
    }

    struct SentFrame {
        int transport;
        Bytes body;
    };
    static std::vector<SentFrame>& sent()
    {
        static std::vector<SentFrame> frames;
        return frames;
    }
    // What the fake SendFrame returns.
    static int& sendResult()
    {
        static int result = 0;
        return result;
    }
};

}  // namespace guizhoutest
