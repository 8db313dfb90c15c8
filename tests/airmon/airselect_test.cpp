/*
 * Checks how the text of a selected list line is turned into the decoded text of its frame. Most
 * tests go the whole way round: LineOf wraps the air bytes in a listen frame, has it listed and
 * returns the line, which DecodeAirFrameLine then reads back. Others pass a literal line to reach
 * lengths and spacings the list would not readily give. Three results are told apart: the decoded
 * text, an empty string for lines that have nothing to show, and kMalformedAirLine for frame lines
 * that cannot be read.
 */
#include "airmon/airselect.h"

#include <gtest/gtest.h>

#include "airmon/airmonfixture.h"
#include "airmon/bstvst.h"
#include "airmon/listenlines.h"

using namespace airmon;

namespace {

using namespace airtest;

// Decoding a BST sets g_nBstSysInfoLen, which outlives the call, so it is zeroed on both sides of
// each test. g_nLastListenTime is zeroed at the start only.
class AirSelectTest : public ::testing::Test {
protected:
    AirSelectTest()
    {
        g_nBstSysInfoLen = 0;
        g_nLastListenTime = 0;
    }
    ~AirSelectTest() override { g_nBstSysInfoLen = 0; }

    // The line the list shows for the frame.
    std::string LineOf(unsigned char direction, const std::string& air)
    {
        VectorAirList list;
        const Bytes frame = ListenFrame(direction, 5000, Hex(air));
        if (direction == 1)
            ShowDownlinkAirFrame(frame.data(), static_cast<int>(frame.size()), list);
        else
            ShowUplinkAirFrame(frame.data(), static_cast<int>(frame.size()), list);
        // An unlisted frame gives an empty string, which itself decodes to an empty text; a test
        // expecting an empty text must therefore check the line first.
        return list.lines.empty() ? std::string() : list.lines.back().text;
    }
};

// Byte 7 of the frame is 60, binary 0110 0000: the request number 0110 followed by four cleared
// flag bits.
const char* const kEventReport =
    "帧类型: Event_report\nMAC地址:01 02 03 04 \nMAC控制域:50 \nLLC控制域:03 \nhead:91 \n\n"
    "Event_Report-Request:0110\naccessCredentials:0\nactionParamter:0\nIID:0\nmode:0\n\n"
    "DID:00 \nEventType:00 \n";

TEST_F(AirSelectTest, ListedFramesDecodeAsTheirKind)
{
    EXPECT_EQ(DecodeAirFrameLine(LineOf(1, "01 02 03 04 50 03 91 60 00 00")), kEventReport);

    // The flag byte at 21 is 00, so no file lengths are sent. Byte 22 is the sysInfoFileMode 1e,
    // which is the 30 expected in g_nBstSysInfoLen.
    const std::string bst = DecodeAirFrameLine(LineOf(1, "ff ff ff ff 50 03 91 c0 00 11 22 33 5e a5 3a 44 00 01 41 80 12 "
                                                         "00 1e 05"));
    EXPECT_TRUE(bst.starts_with("帧类型: BST\nMAC地址:ff ff ff ff \n")) << bst;
    EXPECT_EQ(g_nBstSysInfoLen, 30);

    // An uplink line, its leading blank included.
    const std::string vstLine = LineOf(2, "01 02 03 04 50 03 91 d0 00 01 00 00");
    ASSERT_TRUE(vstLine.starts_with(" ↑A"));
    EXPECT_TRUE(DecodeAirFrameLine(vstLine).starts_with("帧类型: VST\nMAC地址:01 02 03 04 \n"));
}

// The first two lines differ only in their address. With 04 at byte 7 the frame is a special
// request, but the address ff ff ff ff makes it a BST first. Swapping those two checks would break
// the second case.
TEST_F(AirSelectTest, SpecialFramesAreTestedBeforeTheOthersAndAfterBstAndVst)
{
    struct Case {
        const char* line;
        std::string text;
    };
    const Case cases[] = {
        {"↓A    11 5:5   01 02 03 04 50 03 91 04 01 02 08  CRC 12 34 00 ",
         "帧类型: Special_rq\nMAC地址:01 02 03 04 \nMAC控制域:50 \nLLC控制域:03 \n段字头:91 \n\nSpecialNumber:04 01 02 08 "},
        {"↓A    11 5:5   ff ff ff ff 50 03 91 04 01 02 08  CRC 12 34 00 ", "帧类型: BST\n"},
        {" ↑A   20 5:5   01 02 03 04 50 03 00 91 18 00 1d 8f 7f 7d 01 02 03 04 05 07  CRC 12 34 00 ",
         "帧类型: Special_rs\nMAC地址:01 02 03 04 \nMAC控制域:50 \nLLC控制域:03 \n状态子域:00 \n段字头:91 \n"
         "Action-Response:00011000\nDID:00 \nSpecialNumber:1d 8f 7f 7d 01 02 03 04 05 \nReturnStatus:07 \n"},
        {" ↑A   10 5:5   01 02 03 04 50 03 91 d0 01 02  CRC 12 34 00 ", "帧类型: VST\n"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(DecodeAirFrameLine(c.line).starts_with(c.text)) << c.line;
}

// In these requests byte 9 names the kind: 00 GetSecure, 03 TransferChannel, 04 SetMMI. In the
// responses byte 10 does, with 15 for GetSecure and 19 for TransferChannel, while 10 instead of 18
// at byte 8 gives SetMMI. A second frame starts right where the first ends: the TransferChannel
// request 91 05 00 03 18 01 00 ends at byte 12, so the next 91 stands at byte 13. Headings of
// pairs have no blank after the colon, those of single frames do.
TEST_F(AirSelectTest, GetSecureTransferChannelAndSetMmiFramesDecodeAloneOrInPairs)
{
    struct Case {
        unsigned char direction;
        const char* air;
        const char* heading;
    };
    // Responses carry their status subfield at byte 6, so that byte 7 is
    // the segment header 91 that no request test takes.
    const Case cases[] = {
        {1, "01 02 03 04 50 03 91 01 00 00", "帧类型: Getsecure_rq\nMAC地址:01 02 03 04 \n"},
        {1, "01 02 03 04 50 03 91 01 00 00 91 01 00 03", "帧类型:Getsecure_rq U transferchannel_rq\n\n"},
        {1, "01 02 03 04 50 03 91 05 00 03 18 01 00", "帧类型: TransferChannel_rq\nMAC地址:01 02 03 04 \n"},
        {1, "01 02 03 04 50 03 91 05 00 03 18 01 00 91 01 00 04", "帧类型:TransferChannel_rq U SetMMI_rq\n\n"},
        {1, "01 02 03 04 50 03 91 05 00 03 18 01 00 91 01 00 03", "帧类型:TransferChan_rq U TransferChan_rq\n\n"},
        {1, "01 02 03 04 50 03 91 05 00 04 1a 00", "帧类型: SetMMI_rq\nMAC地址:01 02 03 04 \n"},
        {2, "01 02 03 04 50 03 00 91 18 00 15 02 b1 b2 b3 b4 b5 b6 b7 b8 00",
         "帧类型: Getsecure_rs\nMAC地址:01 02 03 04 \n"},
        {2, "01 02 03 04 50 03 00 91 18 00 15 02 b1 b2 b3 b4 b5 b6 b7 b8 00 91 18 01 19 01 00 00",
         "帧类型:Getsecure_rs U transfer_rs\n\n"},
        {2, "01 02 03 04 50 03 00 91 18 00 19 01 00 00", "帧类型: TransferChannel_rs\nMAC地址:01 02 03 04 \n"},
        {2, "01 02 03 04 50 03 00 91 18 00 19 01 00 00 91 18 00 19 01 00 00",
         "帧类型:TransferChan_rs U TransferChan_rs\n\n"},
        {2, "01 02 03 04 50 03 00 91 18 00 19 01 00 00 91 10 00 00", "帧类型:TransferChannel_rs U SetMMI_rs\n\n"},
        {2, "01 02 03 04 50 03 00 91 10 00 00", "帧类型: SetMMI_rs\nMAC地址:01 02 03 04 \n"},
    };
    for (const Case& c : cases) {
        const std::string line = LineOf(c.direction, c.air);
        EXPECT_TRUE(DecodeAirFrameLine(line).starts_with(c.heading)) << line;
    }
}

// The first request has no parameter and ends after 10 bytes. What follows has 04 where the pair
// with a TransferChannel request has 03, and then not even the first frame is shown.
TEST_F(AirSelectTest, AGetSecureRequestFollowedByNoTransferChannelRequestLeavesThePaneEmpty)
{
    EXPECT_EQ(DecodeAirFrameLine(LineOf(1, "01 02 03 04 50 03 91 01 00 00 91 01 00 04")), "");
}

// The fixed part is 21 bytes: 12 up to the FID, 8 of authenticator and 1 of status. With 15 bytes
// the authenticator has only b1 b2 b3, and with 20 only the status is absent.
TEST_F(AirSelectTest, AGetSecureResponseShorterThanItsFixedBytesShowsZerosPastItsEnd)
{
    const char* const head =
        "帧类型: Getsecure_rs\nMAC地址:01 02 03 04 \nMAC控制域:50 \nLLC控制域:03 \n状态子域:00 \n段字头:91 \n"
        "Action-Response:00011000\nDID:01 \nGetSecureRs:15 \nFID:02 \nfile:\n";
    const struct {
        const char* air;
        const char* tail;
    } cases[] = {
        {"01 02 03 04 50 03 00 91 18 01 15 02 b1 b2 b3",  // 15 bytes
         "Authenticator:b1 b2 b3 00 00 00 00 00 \nReturnStatus:00 \n"},
        {"01 02 03 04 50 03 00 91 18 01 15 02 b1 b2 b3 b4 b5 b6 b7 b8",  // 20 bytes
         "Authenticator:b1 b2 b3 b4 b5 b6 b7 b8 \nReturnStatus:00 \n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeAirFrameLine(LineOf(2, c.air)), std::string(head) + c.tail) << c.air;
}

// Unlike the short GetSecure response, these frames are not filled up with zeros. The first stops
// 12 bytes before the 25 its parameter needs; in the other two a single byte follows the length 04
// or 05.
TEST_F(AirSelectTest, AFirstFrameRunningPastTheAirFrameLeavesThePaneEmpty)
{
    const struct {
        unsigned char direction;
        const char* air;
    } cases[] = {
        {1, "01 02 03 04 50 03 91 05 01 00 14 00 15"},        // GetSecure request
        {1, "01 02 03 04 50 03 91 05 01 03 18 01 01 04 aa"},  // TransferChannel request
        {2, "01 02 03 04 50 03 00 91 18 01 19 01 02 05 90"},  // TransferChannel response
    };
    for (const auto& c : cases) {
        const std::string line = LineOf(c.direction, c.air);
        // An empty line would also decode to an empty text, so this makes sure the decoder really
        // had a frame to refuse.
        ASSERT_FALSE(line.empty()) << c.air;
        EXPECT_EQ(DecodeAirFrameLine(line), "") << c.air;
    }
}

TEST_F(AirSelectTest, LinesWithoutAnAirFrameOfAKnownKindLeaveThePaneEmpty)
{
    for (const std::string& line : {std::string(kAirListHeader1), std::string(kAirListHeader2),
                                   std::string("******   ff 07 ff \n"), std::string(),
                                   std::string("   "),
                                   // SetMMI response with bit 3 set and no 1B
                                   std::string(" ↑A   11 5:5   01 02 03 04 50 03 00 91 18 00 00  CRC 12 34 00 ")})
        EXPECT_EQ(DecodeAirFrameLine(line), "") << line;
}

// The length 5 stops the reading after the 50. The 03 in the text is ignored and the LLC field
// shows 00, yet the address alone is enough for a BST.
TEST_F(AirSelectTest, TheLengthFieldDecidesHowManyBytesAreRead)
{
    const std::string text = DecodeAirFrameLine("↓A    5 0:0   ff ff ff ff 50 03 91 c0  CRC 12 34 00 ");
    EXPECT_TRUE(text.starts_with("帧类型: BST\nMAC地址:ff ff ff ff \nMAC控制域:50\nLLC控制域:00\n")) << text;
}

// Here the time runs into the first pair, ff, which is lost. The 12 bytes read are 01 to 55, which
// make 11, and the 00 from the check text. The event report uses only the first ten, so its text
// comes out unchanged.
TEST_F(AirSelectTest, ALeftPartWithoutRoomForItsBlankStartsTheFrameAtTheSecondByte)
{
    // The first byte is taken with the time; the check text's " C" ends the
    // frame as a 00.
    EXPECT_EQ(DecodeAirFrameLine("↓A    12 4292819813:-12345ff 01 02 03 04 50 03 91 60 00 00 55  CRC 12 34 00 "),
              kEventReport);
}

// These lines start like a frame, so they get a message and not the empty text given to headers
// and blank lines.
TEST_F(AirSelectTest, MalformedFrameLinesSaySo)
{
    for (const char* line : {
             "↓A",                                   // no length, no bytes
             "↓A    x 0:0   ff ff ff ff",            // no number
             "↓A    0 0:0   ff ff ff ff",            // nothing to read
             "↓A    513 0:0   ff ff ff ff",          // past the frame buffer
             "↓A    99999999999999999999 0:0   ff",  // a number that would overflow
             "↓A    9 0:0   ff ff ff ff 50",         // fewer pairs than the length
             "↓A    9 0:0",                          // no byte text
         })
        EXPECT_EQ(DecodeAirFrameLine(line), kMalformedAirLine) << line;
}

}  // namespace
