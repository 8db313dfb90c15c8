#pragma once

// Whole transactions against the simulated RSU: the real link (a
// pseudo-terminal or loopback TCP), the real trade thread, frame log and log
// files, in a working folder of the test's own.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "perftest/resets.h"
#include "perftest/tradecapture.h"
#include "engine/settings/initparams.h"
#include "engine/settings/optionsmodel.h"
#include "engine/session/regionstart.h"
#include "engine/settings/settings.h"
#include "engine/session/benchsession.h"
#include "engine/trade/tradecontrol.h"
#include "engine/trade/traderesults.h"
#include "engine/trade/tradestate.h"
#include "framelog/logdisplay.h"
#include "framelog/logfiles.h"
#include "framelog/logmessage.h"
#include "framelog/programend.h"
#include "link/linkfacade.h"
#include "link/seriallink.h"
#include "link/socketcommon.h"
#include "platform/clock.h"
#include "protocol/guobiao/guobiaoprotocol.h"
#include "protocol/registry/variantregistry.h"
#include "protocol/records.h"
#include "protocol/regionprotocol.h"
#include "protocol/variantflags.h"
#include "support/messagerecorder.h"
#include "support/simulatedrsu.h"
#include "support/tempworkdir.h"
#include "support/tradelink.h"
#include "tests/protocol/framebytes.h"
#include "support/eventually.h"

namespace tradetest {

using namespace engine::settings;
using namespace engine::trade;
using namespace engine::session;

using testframes::Bytes;
using testsupport::SimulatedRsu;

// Long enough never to be reached on a healthy machine; a failing wait ends
// the test instead of hanging it.
inline constexpr int kPatienceMs = 5000;

// 2024-03-05 07:08:09 UTC (the tests run with TZ=UTC).
inline constexpr long long kFixedSeconds = 1709622489;
inline const std::string kStamp = "[2024-03-05 07:08:09:000]  ";
// The fixed clock as BcdDateTime.
inline const Bytes kTradeTime = {0x20, 0x24, 0x03, 0x05, 0x07, 0x08, 0x09};

// The pause after a trade when the program starts (g_nTradeInterval).
inline constexpr int kProgramTradeIntervalMs = 10;

// RSCTL of the RSU's power-on report, which gets the C0.
inline constexpr unsigned char kPowerOnRsctl = 0x90;

inline const std::string kEndBanner = "/" + std::string(47, '*') + "交易结束" + std::string(51, '*') + "/\n";
inline const std::string kFailedBanner = "/" + std::string(56, '*') + "交易结束" + std::string(59, '*') + "/\n";

inline const Bytes kObuId = {0x01, 0x02, 0x03, 0x04};
// The card's plate, as B3 and B4 both carry it.
inline const Bytes kPlate = {0xBE, 0xA9, 'A', '1', '2', '3', '4', '5', 0, 0, 0, 0};

inline Bytes Join(std::initializer_list<Bytes> parts)
{
    return testframes::Concat(parts);
}

inline void Put(Bytes& body, size_t at, const Bytes& bytes)
{
    std::copy(bytes.begin(), bytes.end(), body.begin() + static_cast<std::ptrdiff_t>(at));
}

// A reply body: type, OBUID, status, then zeros to its length (the frame
// less start bytes, RSCTL, BCC and end byte).
inline Bytes Reply(unsigned char type, size_t length, unsigned char status = 0x00)
{
    Bytes body(length, 0x00);
    body[0] = type;
    Put(body, 1, kObuId);
    body[5] = status;
    return body;
}

// Config.ini of the variant trades: no pause after a trade and the station
// settings, with the sections a variant adds between them.
inline std::string StationConfig(const std::string& variantSections = "")
{
    return "[TRANS]\nsleep_time=0\nopenlight_time=1000\n" + variantSections +
           "[stationinfo]\nCardDivFactor=11 22 33 44 55 66 77 88\nOBUDivFactor=B1 B1 BE A9 B1 B1 BE A9\n"
           "net_num=11 01\nserial_num=12 34 00 2A\nchannel_num=4\ncost_money=00 00 01 F4\nstation_num=00 01\n"
           "sign_num=11 22 33 44 55 66 77 88 99\nstaff_num=01 02 03\nclass_num=88\n";
}

// What the frames carry from those settings.
inline const Bytes kCpuDivFactor = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
inline const Bytes kSequence = {0x12, 0x34, 0x00, 0x2A};
inline const Bytes kAmount = {0x00, 0x00, 0x01, 0xF4};
// Pass-station head: network, station, lane, entry time (the fixed clock).
inline const Bytes kStationHead = {0x11, 0x01, 0x00, 0x01, 0x04, 0x65, 0xE6, 0xC4, 0xD9};
inline const Bytes kMarkStation = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99};
// Staff and shift.
inline const Bytes kStaffShift = {0x01, 0x02, 0x03, 0x88};

// The pass-station body under StationConfig with the class and the lane
// mode.
inline Bytes PassStation(unsigned char vehicleClass, unsigned char laneMode)
{
    return Join({kStationHead, {vehicleClass, laneMode}, kMarkStation, kStaffShift, kPlate});
}

// Bodies of the national-standard replies, type byte first. In B4 and B3 a
// body index is the record position of the field.
inline Bytes B2Body(unsigned char status = 0x00)
{
    Bytes body = Reply(0xB2, 36, status);
    Put(body, 6, {0xC9, 0xBD, 0xB6, 0xAB, 0x37, 0x01, 0x00, 0x01});  // issuer
    return body;
}

inline Bytes B3Body(unsigned char status = 0x00)
{
    Bytes body = Reply(0xB3, 22, status);
    Put(body, 6, kPlate);
    body[20] = 0x01;  // class
    return body;
}

struct CardFields {
    unsigned char status = 0x00;
    unsigned char cardType = 0x00;
    unsigned char tradeType = 0x00;
    unsigned balance = 5000;          // fen
    unsigned char cardType0015 = 0x16; // stored value
    Bytes network = {0x37, 0x01};
    Bytes cardNo = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x12, 0x34};
    Bytes expiry = {0x20, 0x30, 0x12, 0x31};
    Bytes plate = kPlate;
    unsigned char userType = 0x00;
};

inline Bytes B4Body(const CardFields& card = {})
{
    Bytes body = Reply(0xB4, 96, card.status);
    body[6] = card.cardType;
    body[8] = card.tradeType;
    Put(body, 9, {static_cast<unsigned char>(card.balance >> 24), static_cast<unsigned char>(card.balance >> 16),
                  static_cast<unsigned char>(card.balance >> 8), static_cast<unsigned char>(card.balance)});
    body[25] = card.cardType0015;
    Put(body, 27, card.network);
    Put(body, 29, card.cardNo);
    Put(body, 41, card.expiry);
    Put(body, 45, card.plate);
    body[57] = card.userType;
    return body;
}

struct TacFields {
    unsigned char status = 0x00;
    unsigned char tradeType = 0x00;
    Bytes terminal = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06};
    Bytes time = {0x20, 0x24, 0x03, 0x05, 0x07, 0x08, 0x09};
    Bytes tac = {0xE7, 0xA4, 0xED, 0x67};
    Bytes psamSerial = {0x00, 0x00, 0x00, 0x2A};
};

inline Bytes B5Body(const TacFields& fields = {})
{
    Bytes body = Reply(0xB5, 37, fields.status);
    Put(body, 6, fields.terminal);
    Put(body, 12, fields.time);
    body[19] = fields.tradeType;
    Put(body, 20, fields.tac);
    Put(body, 26, fields.psamSerial);
    return body;
}

// A C0 as the bench builds it under the fixed clock: Unix time and trade
// time, then what the variant puts after them (lane mode, power, channel,
// trade mode ...).
inline Bytes C0Body(const Bytes& tail)
{
    return testframes::Concat({{0xC0, 0x65, 0xE6, 0xC4, 0xD9}, kTradeTime, tail});
}

// The C1 the bench answers with under the built-in settings.
inline Bytes C1Body()
{
    return {0xC1, 0x01, 0x02, 0x03, 0x04, 0xB1, 0xB1, 0xBE, 0xA9, 0xB1, 0xB1, 0xBE, 0xA9};
}

using testsupport::Transport;

inline std::string TransportName(const ::testing::TestParamInfo<Transport>& info)
{
    return info.param == Transport::Serial ? "Pty" : "Tcp";
}

using testsupport::Eventually;

// A connected bench with the national-standard variant installed through the
// connect step, its trade thread running, a fixed clock and an empty log.
class TradeTest : public ::testing::Test {
protected:
    explicit TradeTest(Transport transport = Transport::Serial) : transport_(transport) {}

    void SetUp() override
    {
        framelog::ResetLogState();
        ASSERT_TRUE(framelog::InitLogFiles());
        const auto moment = platform::WallClock::time_point(std::chrono::seconds(kFixedSeconds));
        platform::SetClock([moment] { return moment; });
        perftest::ResetTestConfig();
        perftest::ResetTestResults();
        ClearTradeResults();
        ResetOptions();
        SetInitPanel(InitPanel{});
        g_regionProtocol = FindVariant(0)->unit;
        // A connect without Config.ini keeps the pause after a trade that
        // the connect before it read; each test starts from the program's.
        g_nTradeInterval = kProgramTradeIntervalMs;
        g_bCloseAntennaWhenIdle = 0;
        perftest::RegisterPerfTestCapture();
        g_hOpenLightEvent.Wait(0);
    }

    void TearDown() override
    {
        StopTradeThread();
        CloseLink();
        SetRegionStartHooks({});
        platform::SetClock(nullptr);
        framelog::ResetLogState();
        g_regionProtocol = CRegionProtocol{};
        g_nTransport = 0;
        g_bSingleByteStx = 0;
    }

    static void ResetOptions()
    {
        for (ToggleState* box : {&g_options.antenna, &g_options.laneMode, &g_options.saveAllLog,
                                 &g_options.exceptionHandling, &g_options.recordRead})
            box->checked = false;
        g_options.SelectRegionItem(0);
    }

    // Opens the link to a fresh simulated RSU and connects as the window
    // does: region installed, settings read, trade thread started.
    void Connect()
    {
        OpenLink();
        g_nPortChoice = rsulink::TradePort;
        SetRegionStartHooks({});
        framelog::SetEndProgramHook([](int) { ADD_FAILURE() << "the program would end"; });
        ApplyRegionAndStart(g_options);
        ASSERT_EQ(RunningTradeThreads(), 1);
    }

    // Connects with the region item chosen in the list, Config.ini written
    // first when a config is given.
    void ConnectRegion(int item, const std::string& config = "")
    {
        if (!config.empty())
            dir_.WriteFile("Config.ini", config);
        g_options.SelectRegionItem(item);
        Connect();
    }

    void OpenLink()
    {
        rsu_ = testsupport::OpenTradeLink(transport_, kPatienceMs, oneStartByte_);
        ASSERT_TRUE(rsu_);
    }

    void CloseLink()
    {
        if (!rsu_)
            return;
        testsupport::CloseTradeLink(transport_);
        rsu_.reset();
    }

    // The RSU sends a frame and takes the bench's answer of the type. The
    // answer counts as given once its sent line is in the log: the thread
    // logs it after it wrote the records the answer came from, and the log
    // queue's lock orders those writes before the test's checks; taking the
    // lock before the frame goes out likewise orders the test's earlier reads
    // before the thread's next writes (the order a pseudo-terminal gives is
    // one ThreadSanitizer cannot see).
    std::optional<SimulatedRsu::Frame> Exchange(const Bytes& body, unsigned char replyType, unsigned char rsctl = 0x80)
    {
        const size_t seen = Lines().size();
        EXPECT_TRUE(rsu_->Send(body, rsctl));
        auto frame = rsu_->WaitFrameOfType(replyType, kPatienceMs);
        if (frame) {
            EXPECT_TRUE(WaitForLineAfter(seen, HexText(frame->body))) << "the answer's line was never logged";
        }
        return frame;
    }

    // Bytes as a logged frame line shows them.
    static std::string HexText(const Bytes& bytes)
    {
        std::string text;
        char pair[4];
        for (unsigned char byte : bytes) {
            std::snprintf(pair, sizeof pair, "%02x ", byte);
            text += pair;
        }
        return text;
    }

    // A line from index `from` on that holds `part`.
    bool WaitForLineAfter(size_t from, const std::string& part)
    {
        return Eventually([&] {
            const auto& lines = Lines();
            return std::any_of(lines.begin() + static_cast<std::ptrdiff_t>(std::min(from, lines.size())),
                               lines.end(), [&](const std::string& line) { return line.find(part) != std::string::npos; });
        });
    }

    // The bench's answer to a frame, checked to be whole and, on the serial
    // link of a one-start-byte variant, to go out in that form; empty when
    // none came.
    Bytes Answer(const Bytes& body, unsigned char replyType, unsigned char rsctl = 0x80)
    {
        auto frame = Exchange(body, replyType, rsctl);
        if (!frame) {
            ADD_FAILURE() << "no answer of type " << std::hex << int(replyType);
            return {};
        }
        EXPECT_TRUE(frame->valid);
        if (oneStartByte_ && transport_ == Transport::Serial) {
            EXPECT_EQ(frame->startBytes, 1);
        }
        return frame->body;
    }

    // Every frame the bench sent from now until the RSU hears nothing for
    // quietMs.
    std::vector<Bytes> FramesUntilQuiet(int quietMs = 300)
    {
        std::vector<Bytes> bodies;
        while (auto frame = rsu_->NextFrame(quietMs))
            bodies.push_back(frame->body);
        return bodies;
    }

    // The log lines shown so far (the display queue, kept across calls).
    const std::vector<std::string>& Lines()
    {
        for (auto& line : framelog::TakeDisplayLines())
            lines_.push_back(std::move(line.text));
        return lines_;
    }

    bool HasLine(const std::string& line) { return CountLines(line) > 0; }
    int CountLines(const std::string& line)
    {
        const auto& lines = Lines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    bool WaitForLine(const std::string& line)
    {
        return Eventually([&] { return HasLine(line); });
    }
    // The totals line after that many transactions, all of them successful.
    bool WaitForTotals(int trades)
    {
        const std::string count = std::to_string(trades);
        return WaitForLine(kStamp + "交易总次数" + count + ",成功总次数" + count);
    }

    // The log files as they stand once the writes asked for so far are done.
    std::string MainLog() const
    {
        framelog::FlushLogFiles();
        return dir_.ReadFile(framelog::MainLogPath().substr(3));
    }
    std::string ErrorLog() const
    {
        framelog::FlushLogFiles();
        return dir_.ReadFile("log/errorLog.txt");
    }
    bool MainLogExists() const
    {
        framelog::FlushLogFiles();
        return std::filesystem::exists(dir_.path() / framelog::MainLogPath().substr(3));
    }

    // The trade ends well and the thread stops idle.
    void ExpectSuccess()
    {
        ASSERT_TRUE(WaitForLine(kStamp + kEndBanner));
        StopTradeThread();
        EXPECT_EQ(g_nTradeSuccess, 1);
        EXPECT_EQ(g_byTradeState, kTradeStateIdle);
        EXPECT_EQ(ErrorLog(), "");
    }

    void ExpectStopped()
    {
        ASSERT_TRUE(WaitForLine(kStamp + kFailedBanner));
        StopTradeThread();
        EXPECT_EQ(g_nTradeSuccess, 0);
        EXPECT_EQ(g_byTradeState, kTradeStateIdle);
    }

    // A whole trade up to the C1 that answers its B5.
    void RunTrade(unsigned char expectedB4Reply, const CardFields& card = {}, const TacFields& tac = {})
    {
        auto c1 = Exchange(B2Body(), 0xC1);
        ASSERT_TRUE(c1);
        EXPECT_EQ(c1->body, C1Body());
        ASSERT_TRUE(Exchange(B3Body(), 0xC1));
        auto reply = Exchange(B4Body(card), expectedB4Reply);
        ASSERT_TRUE(reply) << "no " << std::hex << int(expectedB4Reply);
        auto closing = Exchange(B5Body(tac), 0xC1);
        ASSERT_TRUE(closing);
        EXPECT_EQ(closing->body, C1Body());
    }

    const Transport transport_;
    // The simulated RSU frames with one start byte on the serial line.
    bool oneStartByte_ = false;
    testsupport::TempWorkDir dir_;
    testsupport::MessageRecorder messages_;
    std::unique_ptr<SimulatedRsu> rsu_;
    std::vector<std::string> lines_;
};

// The same, once over each link.
class TradeOverEachLink : public TradeTest, public ::testing::WithParamInterface<Transport> {
protected:
    TradeOverEachLink() : TradeTest(GetParam()) {}
};

}  // namespace tradetest
