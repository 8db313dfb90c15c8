#pragma once

// The set-up every variant's unit tests share: one parameter set, a fixed
// clock, the shared records and flags as at program start, and a fake link
// that keeps what the steps send. A variant's fixture passes only where its
// tests start from elsewhere (a field of the parameters, the exception or
// record-read choice, the link in use, a card on B4Record).

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <optional>
#include <vector>

#include "link/linkfacade.h"
#include "platform/clock.h"
#include "protocol/records.h"
#include "protocol/regionprotocol.h"
#include "protocol/tradeparams.h"
#include "protocol/tradetacrecord.h"
#include "protocol/variantflags.h"
#include "tests/protocol/framebytes.h"

namespace varianttest {

using testframes::Bytes;

// 2024-03-05 07:08:09 UTC, 0x65E6C4D9 seconds.
inline constexpr long long kFixedSeconds = 1709622489;

// One parameter set for every builder: an exit lane (4) with an amount of
// 5.00 元, and C0 fields taken at 07:08:00, before the clock the builders read.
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
    return params;
}

// The plate 京A12345 (GBK) as the 12-byte card field holds it.
inline const Bytes kCardPlate12 = testframes::Hex("be a9 41 31 32 33 34 35 00 00 00 00");

// A card on b4: OBUID 01 02 03 04, the plate, class 02 at the plain 0019
// form's position and 05 at the headed form's. A longer plate runs on into
// the bytes after the 12-byte field, as a 14-byte plate file does.
inline void PutCard(B4Record& b4, const Bytes& plate = kCardPlate12)
{
    const unsigned char obu[] = {0x01, 0x02, 0x03, 0x04};
    std::memcpy(b4.bytes + B4Record::obuId, obu, sizeof obu);
    std::memcpy(b4.bytes + B4Record::cardPlate, plate.data(), plate.size());
    b4.bytes[B4Record::plainVehicleClass] = 0x02;
    b4.bytes[B4Record::headedVehicleClass] = 0x05;
}

inline B4Record FixtureCard()
{
    B4Record b4;
    PutCard(b4);
    return b4;
}

// Where a variant's tests start from. A variant's fixture changes what its
// tests need in its constructor; SetUp puts it in place.
struct VariantStart {
    TradeParams params = FixtureParams();
    int exceptionFrame = -1;        // g_nExceptionFrame
    int recordReadFrame = -1;       // g_nRecordReadFrame
    int transport = 0;              // g_nTransport: the link a step sends on
    std::optional<B4Record> card;   // g_b4Record, else empty
};

// What the fake link was asked to send.
struct SentFrame {
    int transport;
    Bytes body;
};

// Fixes the clock and the shared globals for one test, points the link at a
// fake that records what is sent, and restores all of it.
class VariantTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto moment = platform::WallClock::time_point(std::chrono::seconds(kFixedSeconds));
        platform::SetClock([moment] { return moment; });
        g_tradeParams = start.params;
        g_tradeTacRecord = TradeTacRecord{};
        g_regionProtocol = CRegionProtocol{};
        // The working records the steps read and write, as at program start
        // (a C2 stop type that a variant never writes stays 00).
        g_b4Record = start.card.value_or(B4Record{});
        g_b5Record = B5Record{};
        std::memset(g_byC1Fields, 0, sizeof g_byC1Fields);
        std::memset(g_byC2Fields, 0, sizeof g_byC2Fields);
        std::memset(g_byC3Fields, 0, sizeof g_byC3Fields);
        std::memset(g_byC6Fields, 0, sizeof g_byC6Fields);
        std::memset(g_byC7Fields, 0, sizeof g_byC7Fields);
        std::memset(g_byC8Fields, 0, sizeof g_byC8Fields);
        std::memset(g_byC9Fields, 0, sizeof g_byC9Fields);
        g_nExceptionFrame = start.exceptionFrame;
        g_nRecordReadFrame = start.recordReadFrame;
        g_nTransport = start.transport;
        sent.clear();
        sendResult = 0;
        rsulink::SetFakeLink({[this](int transport, const unsigned char* body, int length) {
                                  sent.push_back({transport, Bytes(body, body + length)});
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
        g_nRecordReadFrame = -1;
        g_nTransport = 0;
    }

    VariantStart start;
    std::vector<SentFrame> sent;
    // What the fake SendFrame returns.
    int sendResult = 0;
};

}  // namespace varianttest
