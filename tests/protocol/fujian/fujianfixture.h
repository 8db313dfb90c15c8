#pragma once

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
#include "tests/protocol/framebytes.h"

namespace fujiantest {

using testframes::Bytes;
using testframes::Hex;

// 2024-03-05 07:08:09 UTC, 0x65E6C4D9 seconds.
inline constexpr long long kFixedSeconds = 1709622489;

// One parameter set for every builder: an exit lane (4) with an amount of
// 5.00 元, the write-file flag set, and C0 fields taken at 07:08:00.
inline TradeParams FixtureParams()
{
    TradeParams params{};
    const unsigned char network[] = {0x11, 0x01}, station[] = {0x22, 0x02}, lane[] = {0x03};
    const unsigned char mark[] = {0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99};
    const unsigned char sequence[] = {0x12, 0x34, 0x00, 0x2A};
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
    params.wrfileFlag = 1;
    return params;
}

// Pass-station body of the fixture up to the class: network, station, lane,
// entry time (the fixed clock).
inline const Bytes kStationHead = Hex("11 01 22 02 03 65 e6 c4 d9");
// After the class and the circulation state (the lane mode).
inline const Bytes kMarkStation = Hex("91 92 93 94 95 96 97 98 99");
// Staff and shift.
inline const Bytes kStaffShift = Hex("5a 5b 5c 01");
inline const Bytes kTradeTime = Hex("20 24 03 05 07 08 09");

// A received frame with one start byte whose byte i holds i (low 8 bits)
// from offset 3 to the BCC, so a record shows where each field came from.
inline Bytes NumberedOneStart(unsigned char type, int length)
{
    Bytes frame(static_cast<size_t>(length), 0);
    frame[0] = 0xFF;
    frame[1] = 0x18;
    frame[2] = type;
    for (int i = 3; i < length - 2; ++i)
        frame[static_cast<size_t>(i)] = static_cast<unsigned char>(i & 0xFF);
    frame[static_cast<size_t>(length - 2)] = 0x00;
    frame[static_cast<size_t>(length - 1)] = 0xFF;
    return frame;
}

// The same frame as the TCP link logs what it sends: FF FF before RSCTL.
inline Bytes WithTwoStartBytes(Bytes frame)
{
    frame.insert(frame.begin(), 0xFF);
    return frame;
}

inline std::string Decode(void (*decoder)(std::string&, const unsigned char*, int), const Bytes& frame)
{
    std::string text = "previous text";
    decoder(text, frame.data(), static_cast<int>(frame.size()));
    return text;
}

// Fixes the clock, the parameters and the shared records for one test,
// catches what the steps send, and restores it all.
class FuJianTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto moment = platform::WallClock::time_point(std::chrono::seconds(kFixedSeconds));
        platform::SetClock([moment] { return moment; });
        g_tradeParams = FixtureParams();
        g_tradeTacRecord = TradeTacRecord{};
        g_regionProtocol = CRegionProtocol{};
        g_b4Record = B4Record{};
        g_b5Record = B5Record{};
        std::memset(g_byC1Fields, 0, sizeof g_byC1Fields);
        std::memset(g_byC6Fields, 0, sizeof g_byC6Fields);
        std::memset(g_byC7Fields, 0, sizeof g_byC7Fields);
        std::memset(g_byC9Fields, 0, sizeof g_byC9Fields);
        g_nExceptionFrame = 1;
        g_nRecordReadFrame = 7;
        g_nTransport = 0;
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

    // A card on B4Record: OBU 01 02 03 04, a 14-byte plate 京A12345 with two
    // more bytes (cc dd), class 02 at 142 and 05 at 145.
    void PutCard()
    {
        const Bytes obu = Hex("01 02 03 04");
        const Bytes plate = Hex("be a9 41 31 32 33 34 35 00 00 00 00 cc dd");
        std::memcpy(g_b4Record.bytes + B4Record::obuId, obu.data(), obu.size());
        std::memcpy(g_b4Record.bytes + B4Record::cardPlate, plate.data(), plate.size());
        g_b4Record.bytes[B4Record::plainVehicleClass] = 0x02;
        g_b4Record.bytes[B4Record::headedVehicleClass] = 0x05;
    }

    struct SentFrame {
        int transport;
        Bytes body;
    };
    std::vector<SentFrame> sent;
    int sendResult = 0;
};

inline const Bytes kCardPlate12 = Hex("be a9 41 31 32 33 34 35 00 00 00 00");
inline const Bytes kCardPlate14 = Hex("be a9 41 31 32 33 34 35 00 00 00 00 cc dd");

}  // namespace fujiantest
