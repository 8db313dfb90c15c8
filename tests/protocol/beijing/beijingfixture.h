/*
 * Gives tests a fixed clock, known trade parameters and a fake link, so that built frames can be
 * compared byte by byte. SetUp loads the shared globals and routes sending into a list held by the
 * fixture; a test then runs protocol code and inspects that list. TearDown removes the fake link
 * and the clock, which are process-wide and would otherwise reach the next test.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "link/linkfacade.h"
#include "platform/clock.h"
#include "protocol/records.h"
#include "protocol/regionprotocol.h"
#include "protocol/tradeparams.h"
#include "protocol/tradetacrecord.h"
#include "protocol/variantflags.h"

namespace beijingtest {

// 2024-03-05 07:08:09 UTC, 0x65E6C4D9 seconds.
inline constexpr long long kFixedSeconds = 1709622489;

// An exit lane (4) with an amount of 5.00 元; the C0 fields were taken at
// 07:08:00, before the clock the builders read.
inline TradeParams FixtureParams()
{
    // Zeroes the whole struct first, so fields not set below have a known value.
    TradeParams params{};
    const unsigned char network[] = {0x11, 0x01}, station[] = {0x22, 0x02}, lane[] = {0x03};
    const unsigned char mark[] = {0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99};
    const unsigned char sequence[] = {0x00, 0x00, 0x00, 0x2A};
    const unsigned char cpuDiv[] = {0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8};
    const unsigned char obuDiv[] = {0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xB8};
    // Big-endian fen: 0x01F4 is 500, which is 5.00 元.
    const unsigned char amount[] = {0x00, 0x00, 0x01, 0xF4};
    const unsigned char staff[] = {0x5A, 0x5B, 0x5C}, shift[] = {0x01};
    // BCD, one byte for each pair of digits, with the century first.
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
    return params;
}

// What the fake link was asked to send.
struct SentFrame {
    int transport;
    // A copy of the body, so it stays valid after the sender's buffer is reused.
    std::vector<unsigned char> body;
};

// Fixes the clock and the shared globals for one test, points the link at a
// fake that records what is sent, and restores all of it.
class BeiJingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto moment = platform::WallClock::time_point(std::chrono::seconds(kFixedSeconds));
        platform::SetClock([moment] { return moment; });
        // The globals are assigned whole, so nothing an earlier test changed in them carries over.
        g_tradeParams = FixtureParams();
        g_tradeTacRecord = TradeTacRecord{};
        g_regionProtocol = CRegionProtocol{};
        g_nExceptionFrame = -1;
        g_nTransport = 0;
        // The callback captures this and writes to the fixture's members, so it must not stay
        // installed after the fixture is destroyed; TearDown replaces it.
        rsulink::SetFakeLink({[this](int transport, const unsigned char* body, int length) {
                                  sent.push_back({transport, std::vector<unsigned char>(body, body + length)});
                                  // Read on each send, so a test can change the outcome between
                                  // two sends.
                                  return sendResult;
                              },
                              nullptr});
    }
    void TearDown() override
    {
        rsulink::SetFakeLink({});
        platform::SetClock(nullptr);
        g_regionProtocol = CRegionProtocol{};
        g_nExceptionFrame = -1;
        g_nTransport = 0;
    }

    std::vector<SentFrame> sent;
    // What the fake link returns for a send; a test sets it to play another result.
    int sendResult = 0;
};

}  // namespace beijingtest
