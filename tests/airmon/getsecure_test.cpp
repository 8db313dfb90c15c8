/*
 * Checks how GetSecure requests and responses are parsed and shown. For a request, the parser
 * returns how many bytes are left behind it, which tells whether another frame follows or the
 * request was cut. For a response, the length of the file data is not sent, so it has to come from
 * the size of the frame or from the start of a TransferChannel response behind it. That start is
 * reported through the globals g_bTransferRsFollows and g_nTransferRsOffset, which the response
 * fixture clears first.
 */
#include "airmon/getsecure.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "airmon/airmonfixture.h"

using namespace airmon;

namespace {

using namespace airtest;

FrameView View(const Bytes& frame) { return FrameView(frame.data(), static_cast<int>(frame.size())); }

// Access credentials c1..c8, a parameter whose option byte announces the
// encryption key: every line of the request, 34 bytes in all.
const char* const kFullRequest =
    "01 02 03 04 50 03 91 0d 01 00 c1 c2 c3 c4 c5 c6 c7 c8 14 80 15 00 10 2b a1 a2 a3 a4 a5 a6 a7 a8 01 02";

// Byte 7 is 0d, binary 0000 1101, so credentials and parameter are both present. The option byte
// 80 at 19 adds the second key identifier, 02, as the last of the 34 bytes.
TEST(GetSecure, ARequestWithCredentialsAndEncryptionKeyShowsEveryLine)
{
    const Bytes frame = Hex(kFullRequest);
    GetSecureRqRecord record;
    EXPECT_EQ(ParseGetSecureRq(View(frame), record), 0);
    EXPECT_EQ(DecodeGetSecureRqText(record),
              "帧类型: Getsecure_rq\n"
              "MAC地址:01 02 03 04 \n"
              "MAC控制域:50 \n"
              "LLC控制域:03 \n"
              "段字头:91 \n"
              "\n"
              "Action-Request:0000\n"
              "accessCredentialsOp:1\n"
              "actionParamter,是否有参数:1\n"
              "IID,有无IID:0\n"
              "mode,是否需要应答:1\n\n"
              "DID:01 \n"
              "ActionType:00 \n"
              "accessCredentials:c1 c2 c3 c4 c5 c6 c7 c8 \n"
              "GetSecureRq:14 \n"
              "\n"
              "KeyIDforEncryptOp:1\n"
              "Fill:0000000\n\n"
              "FID:15 \n"
              "offset,操作数据起始位:00 10 \n"
              "length,操作数据的长度:2b\n"
              "RndRSU,产生MAC用随机数:a1 a2 a3 a4 a5 a6 a7 a8 \n"
              "KeyIDforAuthen,产生MAC用的密钥标识:01 \n"
              "KeyIDforEncrypt,加密密钥标识:02 \n");
}

// The result is the frame size less the size the flags call for. The last case has 11 bytes, but a
// parameter without encryption key makes the request 25 long, so it returns -14; a negative value
// means the request runs past the frame.
TEST(GetSecure, ARequestCountsTheBytesLeftAfterItsOptionalFields)
{
    struct Case {
        const char* frame;
        int left;
    };
    const Case cases[] = {
        {"01 02 03 04 50 03 91 01 01 00 ee ee", 2},                          // no credentials, no parameter
        {"01 02 03 04 50 03 91 09 01 00 c1 c2 c3 c4 c5 c6 c7 c8", 0},       // credentials only
        {"01 02 03 04 50 03 91 05 01 00 14 00 15 00 10 2b a1 a2 a3 a4 a5 a6 a7 a8 01", 0},  // no encryption key
        {kFullRequest, 0},
        {"01 02 03 04 50 03 91 05 01 00 14", -14},  // the parameter cut after its container
    };
    for (const Case& c : cases) {
        const Bytes frame = Hex(c.frame);
        GetSecureRqRecord record;
        EXPECT_EQ(ParseGetSecureRq(View(frame), record), c.left) << c.frame;
    }

    // Bytes of a following frame are only counted: 34 of the request plus 20 more return 20.
    Bytes followed = Hex(kFullRequest);
    followed.resize(followed.size() + 20, 0x33);
    GetSecureRqRecord record;
    EXPECT_EQ(ParseGetSecureRq(View(followed), record), 20);
}

TEST(GetSecure, ARequestWithoutParameterEndsAtItsActionType)
{
    const Bytes frame = Hex("01 02 03 04 50 03 91 01 01 00 ee ee");
    GetSecureRqRecord record;
    // The marker proves that the parser itself clears the fields that are absent. Places 10 to 33
    // cover credentials and parameter, and the two ee bytes behind the request must not get into
    // them.
    record.fill(0xEE);
    ParseGetSecureRq(View(frame), record);
    EXPECT_EQ(Bytes(record.begin() + 10, record.end()), Bytes(24, 0x00));
    EXPECT_TRUE(DecodeGetSecureRqText(record).ends_with("mode,是否需要应答:1\n\nDID:01 \nActionType:00 \n"));
}

// Both globals keep their value between calls, so each test starts from none found and offset 0.
class GetSecureRs : public ::testing::Test {
protected:
    GetSecureRs()
    {
        g_bTransferRsFollows = 0;
        g_nTransferRsOffset = 0;
    }

    // Header, FID 02, file bytes 40, 41 ..., authenticator b1..b8, status 00.
    static Bytes Response(size_t fileBytes)
    {
        Bytes frame = Hex("01 02 03 04 50 03 00 91 18 01 15 02");
        for (size_t i = 0; i < fileBytes; ++i)
            frame.push_back(static_cast<unsigned char>(0x40 + i));
        const Bytes tail = Hex("b1 b2 b3 b4 b5 b6 b7 b8 00");
        frame.insert(frame.end(), tail.begin(), tail.end());
        return frame;
    }
    // Overwrites bytes in place and never grows the frame, so the caller must first make it long
    // enough.
    static void Put(Bytes& frame, size_t at, const std::string& hex)
    {
        const Bytes bytes = Hex(hex);
        std::copy(bytes.begin(), bytes.end(), frame.begin() + static_cast<std::ptrdiff_t>(at));
    }
};

TEST_F(GetSecureRs, AResponseOfItsFixedBytesAloneHasAnEmptyFile)
{
    const Bytes frame = Response(0);
    ASSERT_EQ(frame.size(), 21u);
    GetSecureRsRecord record;
    EXPECT_EQ(ParseGetSecureRs(View(frame), record), 0);
    EXPECT_EQ(g_bTransferRsFollows, 0);
    EXPECT_EQ(DecodeGetSecureRsText(record),
              "帧类型: Getsecure_rs\n"
              "MAC地址:01 02 03 04 \n"
              "MAC控制域:50 \n"
              "LLC控制域:03 \n"
              "状态子域:00 \n"
              "段字头:91 \n"
              "Action-Response:00011000\n"
              "DID:01 \n"
              "GetSecureRs:15 \n"
              "FID:02 \n"
              "file:\n"
              "Authenticator:b1 b2 b3 b4 b5 b6 b7 b8 \n"
              "ReturnStatus:00 \n");
}

// The response is 39 + 21 = 60 bytes long, so the second one starts at byte 60. If the head at 30
// were taken instead, the file would end after 9 bytes and the authenticator would be read from
// file data.
TEST_F(GetSecureRs, AFollowingTransferChannelResponseEndsTheFileWhereItsLastHeadStarts)
{
    Bytes frame = Response(39);
    frame.resize(70, 0x00);
    Put(frame, 60, "91 18 01 19 01 00 00");
    Put(frame, 30, "99 18 01 19 01");  // inside the file data: the later head wins
    GetSecureRsRecord record;
    ParseGetSecureRs(View(frame), record);
    EXPECT_EQ(g_bTransferRsFollows, 1);
    EXPECT_EQ(g_nTransferRsOffset, 60);
    // Byte 91 of the record counts the file bytes; authenticator and status follow at fixed places
    // from 92 on, however short the file is.
    EXPECT_EQ(record[91], 39);
    EXPECT_EQ(Bytes(record.begin() + 92, record.begin() + 101), Hex("b1 b2 b3 b4 b5 b6 b7 b8 00"));
}

// A head is also refused when too few bytes come after it, as in the last case. The offset then
// keeps its old value, here 77, so it means something only while g_bTransferRsFollows is 1.
TEST_F(GetSecureRs, HeadsThatCannotStartAFollowingFrameAreNotTaken)
{
    g_nTransferRsOffset = 77;
    for (size_t at : {size_t{12}, size_t{20}}) {  // inside the response's own 21 bytes
        Bytes frame = Response(20);
        Put(frame, at, "91 18 01 19 01");
        GetSecureRsRecord record;
        ParseGetSecureRs(View(frame), record);
        EXPECT_EQ(g_bTransferRsFollows, 0) << at;
        EXPECT_EQ(record[91], 20) << at;
    }
    Bytes frame = Response(20);
    frame.resize(frame.size() + 5);
    Put(frame, frame.size() - 5, "91 18 01 19 01");  // starting 5 bytes before the end
    GetSecureRsRecord record;
    ParseGetSecureRs(View(frame), record);
    EXPECT_EQ(g_bTransferRsFollows, 0);
    EXPECT_EQ(g_nTransferRsOffset, 77);
}

// The file has 100 bytes and the record room for 79, so the text reports the other 21.
// Authenticator and status are still taken from behind all 100 bytes, not from where the stored
// part stops.
TEST_F(GetSecureRs, FileDataPastTheRecordIsCountedWhileTheLaterFieldsStayInPlace)
{
    const Bytes frame = Response(100);
    GetSecureRsRecord record;
    ParseGetSecureRs(View(frame), record);
    EXPECT_EQ(record[91], kGetSecureFileRoom);
    const std::string text = DecodeGetSecureRsText(record);
    std::string file = "file:";
    for (size_t i = 0; i < kGetSecureFileRoom; ++i) {
        // Two digits, a blank and the terminating zero; the highest value, 40 + 4e = 8e, still
        // fits in two digits.
        char pair[4];
        std::snprintf(pair, sizeof pair, "%02x ", static_cast<unsigned>(0x40 + i));
        file += pair;
    }
    EXPECT_NE(text.find(file + "\n另有21字节超出记录容量，未显示\nAuthenticator:b1 b2 b3 b4 b5 b6 b7 b8 \n"),
              std::string::npos)
        << text;
}

// Only three of the nine bytes after the FID are there. The file is shown empty, so b1 b2 b3 count
// as the start of the authenticator and the rest reads as zero.
TEST_F(GetSecureRs, AResponseShorterThanItsFixedBytesReadsZerosPastItsEnd)
{
    const Bytes frame = Hex("01 02 03 04 50 03 00 91 18 01 15 02 b1 b2 b3");
    GetSecureRsRecord record;
    ParseGetSecureRs(View(frame), record);
    EXPECT_TRUE(DecodeGetSecureRsText(record).ends_with(
        "file:\nAuthenticator:b1 b2 b3 00 00 00 00 00 \nReturnStatus:00 \n"));
}

TEST_F(GetSecureRs, AResponseWithoutItsParameterBitStopsAfterTheDid)
{
    const Bytes frame = Response(4);
    Bytes cleared = frame;
    // Changing 18 to 10 clears bit 08. Container, FID, file and authenticator then drop out of the
    // text, although their bytes are still in the frame.
    cleared[8] = 0x10;
    GetSecureRsRecord record;
    ParseGetSecureRs(View(cleared), record);
    EXPECT_TRUE(DecodeGetSecureRsText(record).ends_with("Action-Response:00010000\nDID:01 \nReturnStatus:00 \n"));
}

}  // namespace
