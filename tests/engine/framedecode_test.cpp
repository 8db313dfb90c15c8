#include "engine/session/framedecode.h"

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/session/savedframes.h"
#include "framelog/logdisplay.h"
#include "framelog/logfiles.h"
#include "framelog/logmessage.h"
#include "platform/clock.h"
#include "protocol/guobiao/guobiaoprotocol.h"
#include "protocol/tradetacrecord.h"
#include "support/tempworkdir.h"

using namespace engine::session;

namespace {

using Bytes = std::vector<unsigned char>;

// A received frame with two start bytes: byte i holds i from offset 4 up to
// the BCC, with the given type and status byte.
Bytes Numbered(unsigned char type, int length, unsigned char status = 0x00)
{
    Bytes frame(static_cast<size_t>(length), 0);
    frame[0] = frame[1] = 0xFF;
    frame[2] = 0x18;
    frame[3] = type;
    for (int i = 4; i < length - 2; ++i)
        frame[static_cast<size_t>(i)] = static_cast<unsigned char>(i);
    frame[8] = status;
    frame[static_cast<size_t>(length) - 2] = 0x5A;
    frame[static_cast<size_t>(length) - 1] = 0xFF;
    return frame;
}

// The decoder's own text for the frame, as the pane must show it.
std::string Expected(const Bytes& frame)
{
    std::string text;
    CGuoBiaoProtocol::DecodeFrame(text, frame.data(), static_cast<int>(frame.size()));
    return "帧长度：" + std::to_string(frame.size()) + "\n" + text;
}

// A frame as a saved file holds it: upper-case pairs, escapes in the body.
std::string SavedLine(const Bytes& frame)
{
    std::string line;
    char pair[4];
    for (size_t i = 0; i < frame.size(); ++i) {
        const bool inside = i >= 2 && i + 1 < frame.size();
        if (inside && (frame[i] == 0xFF || frame[i] == 0xFE)) {
            std::snprintf(pair, sizeof pair, "%02X ", 0xFE);
            line += pair;
            std::snprintf(pair, sizeof pair, "%02X ", frame[i] == 0xFF ? 1 : 0);
        } else {
            std::snprintf(pair, sizeof pair, "%02X ", frame[i]);
        }
        line += pair;
    }
    return line;
}

TradeTacRecord TacRecord()
{
    std::lock_guard lock(g_tradeTacMutex);
    return g_tradeTacRecord;
}

// Lines as the frame log writes them, from a clock that stands still.
class LoggedLines : public ::testing::Test {
protected:
    LoggedLines()
    {
        framelog::ResetLogState();
        platform::SetClock([] { return platform::WallClock::time_point(std::chrono::seconds(1709622489)); });
        std::lock_guard lock(g_tradeTacMutex);
        g_tradeTacRecord = TradeTacRecord{};
    }
    ~LoggedLines() override
    {
        platform::SetClock(nullptr);
        framelog::ResetLogState();
    }

    static std::string Logged(const Bytes& frame, int kind = kLogReceived)
    {
        LogMessage("", frame.data(), static_cast<int>(frame.size()), kind);
        auto lines = framelog::TakeDisplayLines();
        return lines.empty() ? std::string() : lines.front().text;
    }

    testsupport::TempWorkDir dir_;
};

Bytes GuoBiaoB5()
{
    Bytes frame = Numbered(0xB5, 42);
    frame[22] = 0x09;  // trade type
    return frame;
}

TEST_F(LoggedLines, GuoBiaoRepliesShowTheDecodersTextAfterTheLength)
{
    const Bytes b2 = Numbered(0xB2, 41);
    const Bytes b4 = Numbered(0xB4, 150);
    const Bytes b5 = GuoBiaoB5();
    for (const Bytes* frame : {&b2, &b4, &b5}) {
        const std::string line = Logged(*frame);
        ASSERT_EQ(line.front(), '[') << line;
        const std::string shown = DecodeFrameLine(line, 0, 0);
        EXPECT_EQ(shown, Expected(*frame));
        // A real decode, not the length alone.
        EXPECT_GT(shown.size(), 40u) << shown;
    }
    EXPECT_NE(DecodeFrameLine(Logged(b2), 0, 0).find("帧类型: B2"), std::string::npos);
}

TEST_F(LoggedLines, SelectingAB5StoresTheTacInputs)
{
    const Bytes b5 = GuoBiaoB5();
    DecodeFrameLine(Logged(b5), 0, 0);

    const TradeTacRecord tac = TacRecord();
    EXPECT_EQ(0, std::memcmp(tac.psamTerminalNo, &b5[9], 6));
    EXPECT_EQ(0, std::memcmp(tac.tradeTime, &b5[15], 7));
    EXPECT_EQ(tac.tradeType, 0x09);
    EXPECT_EQ(0, std::memcmp(tac.psamTradeSerial, &b5[29], 4));
}

TEST_F(LoggedLines, ASavedLineWithEscapesDecodesLikeTheLoggedOne)
{
    Bytes b5 = GuoBiaoB5();
    b5[10] = 0xFF;  // in the PSAM terminal number
    b5[16] = 0xFE;  // in the trade time
    b5[30] = 0xFF;  // in the PSAM sequence
    const std::string saved = SavedLine(b5);
    ASSERT_NE(saved.find("FE 01"), std::string::npos);
    ASSERT_NE(saved.find("FE 00"), std::string::npos);

    dir_.WriteFile("frames.txt", "[note] kept as a line\r\n" + saved + "\r\n");
    const auto lines = ReadSavedFrameLines("frames.txt");
    ASSERT_TRUE(lines.has_value());
    ASSERT_EQ(lines->size(), 2u);

    const std::string fromFile = DecodeFrameLine((*lines)[1], 0, 0);
    EXPECT_EQ(fromFile, DecodeFrameLine(Logged(b5), 0, 0));
    EXPECT_EQ(fromFile.rfind("帧长度：42\n", 0), 0u) << fromFile;
    EXPECT_EQ(TacRecord().psamTerminalNo[1], 0xFF);
    EXPECT_EQ(TacRecord().tradeTime[1], 0xFE);
}

TEST_F(LoggedLines, AntennaFramesAndRegionsWithoutADecoder)
{
    const Bytes on = {0xFF, 0xFF, 0x81, 0x4C, 0x01, 0xCC, 0xFF};
    const Bytes off = {0xFF, 0xFF, 0x81, 0x4C, 0x00, 0xCD, 0xFF};
    const std::string onLine = Logged(on, kLogSent);
    const std::string offLine = Logged(off, kLogSent);
    for (int item : {0, 20, 21, 23}) {
        SCOPED_TRACE(item);
        EXPECT_EQ(DecodeFrameLine(onLine, item, 0), "帧长度：7\n打开天线\n");
        EXPECT_EQ(DecodeFrameLine(offLine, item, 0), "帧长度：7\n关闭天线\n");
    }
    const std::string b2Line = Logged(Numbered(0xB2, 41));
    for (int item : {20, 21, 23})
        EXPECT_EQ(DecodeFrameLine(b2Line, item, 0), "帧长度：41\n") << item;
    for (int item : {-1, 24})
        EXPECT_EQ(DecodeFrameLine(b2Line, item, 0), "帧长度：41\n") << item;
}

TEST(AntennaText, OneStartByteReadsTheByteAfterTheType)
{
    // Under a variant with one FF the switch byte stands at 3, and the BCC
    // at 4 must not decide it.
    EXPECT_EQ(DecodeFrameLine("[t]  ff 81 4c 00 cd ff ", 20, 1), "帧长度：6\n关闭天线\n");
    EXPECT_EQ(DecodeFrameLine("[t]  ff 81 4c 01 cc ff ", 20, 1), "帧长度：6\n打开天线\n");
    // The same bytes read with two start bytes are no antenna frame.
    EXPECT_EQ(DecodeFrameLine("[t]  ff 81 4c 01 cc ff ", 20, 0), "帧长度：6\n");
}

TEST(FrameFromLine, TakesPairsFromTheFirstFF)
{
    struct Case {
        const char* line;
        Bytes bytes;
    };
    const Case cases[] = {
        {"[2024-03-05 07:08:09:000]  ff ff 18 b0 00 ", {0xFF, 0xFF, 0x18, 0xB0, 0x00}},
        {"FF FF 18 B0", {0xFF, 0xFF, 0x18, 0xB0}},
        // Text before the frame, lower or upper case, never "Ff".
        {"收到 Ff fF ff ff 18 ", {0xFF, 0xFF, 0x18}},
        {"xFF FF 81", {0xFF, 0xFF, 0x81}},
        // Pairs every three characters, whatever stands between them.
        {"ff-ff-18:4c", {0xFF, 0xFF, 0x18, 0x4C}},
        // A digit at the end counts alone.
        {"ff ff 1", {0xFF, 0xFF, 0x01}},
        // File lines undo the escapes; logged lines ("[") keep them.
        {"ff ff 18 fe 01 fe 00 33 ff", {0xFF, 0xFF, 0x18, 0xFF, 0xFE, 0x33, 0xFF}},
        {"[t]  ff ff 18 fe 01 ff ", {0xFF, 0xFF, 0x18, 0xFE, 0x01, 0xFF}},
        {"ff ff 18 fe", {0xFF, 0xFF, 0x18, 0xFE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        RecvBuffer frame;
        frame.bytes.fill(0xAA);
        ASSERT_TRUE(FrameFromLine(c.line, frame));
        EXPECT_EQ(Bytes(frame.bytes.begin(), frame.bytes.begin() + frame.length), c.bytes);
        // The rest of the buffer is zero, as the decoders expect.
        for (size_t i = static_cast<size_t>(frame.length); i < frame.bytes.size(); ++i)
            ASSERT_EQ(frame.bytes[i], 0) << i;
    }
}

TEST(FrameFromLine, LinesWithoutAFrameShowNothing)
{
    for (const char* line : {"", "f", "[2024-03-05 07:08:09:000]  交易失败", "Ff fF 12", "FfF"}) {
        SCOPED_TRACE(line);
        RecvBuffer frame;
        EXPECT_FALSE(FrameFromLine(line, frame));
        EXPECT_EQ(frame.length, 0);
        EXPECT_EQ(DecodeFrameLine(line, 0, 0), "");
    }
}

TEST(FrameFromLine, AnOverlongLineFillsTheBufferAndNoMore)
{
    std::string line = "[t]  ff ff 18 b4 ";
    for (int i = 0; i < 3000; ++i)
        line += "5a ";
    RecvBuffer frame;
    ASSERT_TRUE(FrameFromLine(line, frame));
    EXPECT_EQ(frame.length, static_cast<int>(kRecvBufferSize));
    EXPECT_EQ(frame.bytes[3], 0xB4);
    EXPECT_EQ(frame.bytes.back(), 0x5A);
    EXPECT_EQ(DecodeFrameLine(line, 0, 0).rfind("帧长度：1024\n帧类型: B4", 0), 0u);
}

}  // namespace
