/*
 * Checks the texts decoded from air frames that carry one frame or two back to back. Decoded turns
 * hex text into bytes and runs one decoder over them, and the tests compare the whole result with
 * text put together from the shared line constants below. The cases go from complete pairs and
 * single frames to followers that do not match, a third frame, and frames cut short. A cut in the
 * first frame must give an empty text, while a cut in the second gives zeros.
 */
#include "airmon/airpairs.h"

#include <gtest/gtest.h>

#include "airmon/airmonfixture.h"

using namespace airmon;

namespace {

using namespace airtest;

// The decoder comes in as a function pointer so that case tables can name it per row. Hex steps
// three characters per byte, so pieces joined into one hex text need exactly one blank between
// them.
std::string Decoded(std::string (*decode)(const FrameView&), const std::string& hex)
{
    // The bytes stay in a named local because the view is made from a pointer and a length and the
    // decoder reads through it.
    const Bytes frame = Hex(hex);
    return decode(FrameView(frame.data(), static_cast<int>(frame.size())));
}

// One TransferChannel request and one response with a single APDU each, in
// the whole form, and their lines.
const char* const kTcRq = "01 02 03 04 50 03 91 05 01 03 18 01 01 02 aa bb";
// The same request without its first six bytes (address 01 02 03 04, control 50, LLC 03): a
// following frame starts at its own 91.
const char* const kTcRqSecond = "91 05 01 03 18 01 01 02 aa bb";
// The APDU has length 02 and content 90 00; the last 00 is the return status.
const char* const kTcRs = "01 02 03 04 50 03 00 91 18 01 19 01 01 02 90 00 00";
// Seven bytes fewer than the whole form, since a response has the status byte 00 after the six
// that a request has too.
const char* const kTcRsSecond = "91 18 01 19 01 01 02 90 00 00";

// These lines appear once per air frame, ahead of the first frame's 91, so the expected texts
// never repeat them for the second.
const std::string kRqMacLines = "MAC地址:01 02 03 04 \nMAC控制域:50 \nLLC控制域:03 \n";
const std::string kRsMacLines = kRqMacLines + "状态子域:00 \n";
// The byte 05 after 91 is 0000 0101 in bits: Action-Request 0000, then credentials 0, parameter 1,
// IID 0 and mode 1. The text ends in an empty line that belongs to the APDU list.
const std::string kTcRqHeadLines =
    "段字头:91 \n\nAction-Request:0000\naccessCredentials,是否需要认证:0\nactionParameter,是否有参数:1\n"
    "IID,是否有IID:0\nmode,是否需要应答:1\n\nDID:01 \nActionType:03 \nChannelRq:18 \nChannelID:01 \n\n"
    "APDULIST,指令条数:01 \n第1条指令:\n长度:2\n内容:aa bb \n\n";
// Here the byte after 91 is shown as eight bits in one piece: 18 gives 00011000.
const std::string kTcRsHeadLines =
    "段字头:91 \nAction-Response:00011000\nDID:01 \nChannelRs:19 \nchannelID:01 \n\n"
    "指令返回数:01 \n返回的第1条指令:\n长度:2\n内容:90 00 \n\nReturnStatus:00 \n";

// The TransferChannel part is written out here instead of using kTcRqHeadLines, because after a
// GetSecure request its four flag lines have shorter labels.
TEST(AirPairs, AGetSecureRequestWithATransferChannelRequestRelabelsSomeLinesOfBoth)
{
    // The byte 0d is 0000 1101, so credentials are present and c1 to c8 follow the ActionType. The
    // byte 00 after 14 splits into KeyIDforEncryptOp 0 and seven fill bits, so no encryption key
    // identifier follows the 01 at the end.
    EXPECT_EQ(Decoded(DecodeGetSecureRqAirFrame,
                      "01 02 03 04 50 03 91 0d 01 00 c1 c2 c3 c4 c5 c6 c7 c8 14 00 15 00 10 2b a1 a2 a3 a4 a5 a6 a7 a8 01 " +
                          std::string(kTcRqSecond)),
              "帧类型:Getsecure_rq U transferchannel_rq\n\n"
              "第一包，帧类型: Getsecure_rq\n" +
                  kRqMacLines +
                  "段字头:91 \n\n"
                  "Action-Request:0000\n"
                  "accessCredentialsOp:1\n"
                  "actionParamter,是否有参数:1\n"
                  "IID,有无IID:0\n"
                  "mode,是否需要应答:1\n\n"
                  "DID:01 \n"
                  "ActionType:00 \n"
                  "accessCredentials,访问许可:c1 c2 c3 c4 c5 c6 c7 c8 \n"
                  "GetSecureRq:14 \n\n"
                  "KeyIDforEncryptOp:0\n"
                  "Fill:0000000\n\n"
                  "FID:15 \n"
                  "offset,操作数据起始位置:00 10 \n"
                  "length,操作数据的长度:2b\n"
                  "RndRSU,产生MAC用随机数:a1 a2 a3 a4 a5 a6 a7 a8 \n"
                  "KeyIDforAuthen,产生MAC用的密钥标识:01 \n"
                  "\n"
                  "第二包，帧类型: TransferChannel_rq\n"
                  "段字头:91 \n\n"
                  "Action-Request:0000\n"
                  "accessCredentials:0\n"
                  "actionParameter:1\n"
                  "IID:0\n"
                  "mode:1\n\n"
                  "DID:01 \nActionType:03 \nChannelRq:18 \nChannelID:01 \n\n"
                  "APDULIST,指令条数:01 \n第1条指令:\n长度:2\n内容:aa bb \n\n");

    // A second request without its parameter ends at its ActionType.
    EXPECT_TRUE(Decoded(DecodeGetSecureRqAirFrame, "01 02 03 04 50 03 91 01 01 00 91 01 01 03")
                    .ends_with("ActionType:00 \n\n第二包，帧类型: TransferChannel_rq\n段字头:91 \n\n"
                               "Action-Request:0000\naccessCredentials:0\nactionParameter:0\nIID:0\nmode:1\n\n"
                               "DID:01 \nActionType:03 \n"));
}

// The other pairs have an empty line before the second heading. Here ReturnStatus is followed by
// it directly, and comparing the whole string holds the decoder to that.
TEST(AirPairs, AGetSecureResponseWithATransferChannelResponseHasNoEmptyLineBetweenThem)
{
    // Unlike the request pair, the second frame keeps the labels it has elsewhere, so
    // kTcRsHeadLines serves unchanged.
    EXPECT_EQ(Decoded(DecodeGetSecureRsAirFrame, "01 02 03 04 50 03 00 91 18 01 15 02 40 41 42 43 "
                                                 "b1 b2 b3 b4 b5 b6 b7 b8 00 " +
                                                     std::string(kTcRsSecond)),
              "帧类型:Getsecure_rs U transfer_rs\n\n"
              "第一包，帧类型: Getsecure_rs\n" +
                  kRsMacLines +
                  "段字头:91 \n"
                  "Action-Response:00011000\n"
                  "DID:01 \n"
                  "GetSecureRs:15 \n"
                  "FID:02 \n"
                  "file:40 41 42 43 \n"
                  "Authenticator:b1 b2 b3 b4 b5 b6 b7 b8 \n"
                  "ReturnStatus:00 \n"
                  "第二包，帧类型: TransferChannel_rs\n" +
                  kTcRsHeadLines);
}

// Covers both followers of each TransferChannel decoder: another TransferChannel frame and a
// SetMMI frame.
TEST(AirPairs, TransferChannelFramesPairWithTheFrameThatFollowsThem)
{
    // One row holds the decoder, the air frame in hex and the complete text expected from it.
    struct Case {
        std::string (*decode)(const FrameView&);
        std::string frames;
        std::string text;
    };
    // The request followers differ in ActionType and the byte after it (03 18 or 04 1a), the
    // response followers in the byte after the DID (19 or 1b). Labels and titles are compared
    // character by character, so their spelling here must stay that of the decoders.
    const Case cases[] = {
        {DecodeTransferChannelRqAirFrame, std::string(kTcRq) + " 91 05 01 04 1a 02",
         "帧类型:TransferChannel_rq U SetMMI_rq\n\n第一包，帧类型: TransferChannel_rq\n" + kRqMacLines + kTcRqHeadLines +
             "\n第二包，帧类型: SetMMI_rq\n段字头:91 \n\nAction-Request:0000\naccessCredentials,是否需要认证:0\n"
             "actionaParamter,是否有参数:1\nIID,是否有IID:0\nmode,是否需要应答:1\n\nDID:01 \nActionType:04 \n"
             "SetMMI.rq:1a \nParameter:02 \n"},
        {DecodeTransferChannelRqAirFrame, std::string(kTcRq) + " " + kTcRqSecond,
         "帧类型:TransferChan_rq U TransferChan_rq\n\n第一包，帧类型: TransferChannel_rq\n" + kRqMacLines +
             kTcRqHeadLines + "\n第二包，帧类型: TransferChannel_rq\n" + kTcRqHeadLines},
        // A second response is a TransferChannel response before it is a
        // SetMMI one.
        {DecodeTransferChannelRsAirFrame, std::string(kTcRs) + " " + kTcRsSecond,
         "帧类型:TransferChan_rs U TransferChan_rs\n\n第一包，帧类型: TransferChannel_rs\n" + kRsMacLines +
             kTcRsHeadLines + "\n第二包，帧类型: TransferChannel_rs\n" + kTcRsHeadLines},
        {DecodeTransferChannelRsAirFrame, std::string(kTcRs) + " 91 18 01 1b 07",
         "帧类型:TransferChannel_rs U SetMMI_rs\n\n第一包，帧类型: TransferChannel_rs\n" + kRsMacLines + kTcRsHeadLines +
             "\n第二包，帧类型: SetMMI_rs\n段字头:91 \nAction-Response:00011000\nDID:01 \nSetMMIRs:1b \n"
             "ReturnStatus:07 \n"},
    };
    // EXPECT_EQ lets the loop go on after a failure, and the hex printed with it tells which row
    // failed.
    for (const Case& c : cases)
        EXPECT_EQ(Decoded(c.decode, c.frames), c.text) << c.frames;
}

// Separates two outcomes: nothing after the first frame gives the plain text, while leftover bytes
// that match no permitted follower give an empty string, not the first frame's text.
TEST(AirPairs, AFrameAloneGetsItsSingleTextAndBytesOfNoFollowingFrameGetNone)
{
    // A lone frame has a single title line and no first-packet or second-packet headings.
    EXPECT_EQ(Decoded(DecodeTransferChannelRqAirFrame, kTcRq),
              "帧类型: TransferChannel_rq\n" + kRqMacLines + kTcRqHeadLines);
    EXPECT_EQ(Decoded(DecodeTransferChannelRsAirFrame, kTcRs),
              "帧类型: TransferChannel_rs\n" + kRsMacLines + kTcRsHeadLines);
    // A SetMMI request cannot follow a GetSecure request; a GetSecure
    // request cannot follow a TransferChannel request.
    EXPECT_EQ(Decoded(DecodeGetSecureRqAirFrame, "01 02 03 04 50 03 91 01 01 00 91 05 01 04 1a 02"), "");
    // The follower's ActionType is 00, that of a GetSecure request, where this decoder accepts 03
    // or 04.
    EXPECT_EQ(Decoded(DecodeTransferChannelRqAirFrame, std::string(kTcRq) + " 91 05 01 00"), "");
    // The 19 would suit a TransferChannel response, but the byte after 91 is 28 where the valid
    // responses have 18.
    EXPECT_EQ(Decoded(DecodeTransferChannelRsAirFrame, std::string(kTcRs) + " 91 28 01 19"), "");
}

// Bytes after a complete second frame must neither add text nor turn the result into an empty
// string.
TEST(AirPairs, OnlyTheFirstTwoOfThreeFramesAreShown)
{
    // Both sides come from the decoder, so two empty strings would pass as well; the text of this
    // pair is checked by the second row of the pairing test above. The third frame is a valid
    // SetMMI request that would be accepted in second place.
    EXPECT_EQ(Decoded(DecodeTransferChannelRqAirFrame, std::string(kTcRq) + " " + kTcRqSecond + " 91 05 01 04 1a 02"),
              Decoded(DecodeTransferChannelRqAirFrame, std::string(kTcRq) + " " + kTcRqSecond));
}

// A first frame whose fields run past the air frame's end has no second
// frame after it (the zeros there match no frame), and nothing is shown.
TEST(AirPairs, AFirstFrameRunningPastTheAirFrameShowsNothing)
{
    // The name is printed on failure, since the hex alone does not show what is lacking.
    struct Case {
        const char* name;
        std::string (*decode)(const FrameView&);
        std::string frame;
    };
    // The shortfalls follow from the fields. The first row lacks offset 2, length 1, random number
    // 8 and key identifier 1, together 12 bytes. In the second, 80 sets KeyIDforEncryptOp, which
    // calls for one more byte after the 01. The fourth announces two APDUs, the first of length 5
    // with one byte present: 4 more, a length byte and the return status make 6.
    const Case cases[] = {
        {"GetSecure request 12 bytes short", DecodeGetSecureRqAirFrame, "01 02 03 04 50 03 91 05 01 00 14 00 15"},
        {"GetSecure request 1 byte short of its KeyIDforEncrypt", DecodeGetSecureRqAirFrame,
         "01 02 03 04 50 03 91 05 01 00 14 80 15 00 10 2b a1 a2 a3 a4 a5 a6 a7 a8 01"},
        {"TransferChannel request 3 bytes short of its APDU", DecodeTransferChannelRqAirFrame,
         "01 02 03 04 50 03 91 05 01 03 18 01 01 04 aa"},
        {"TransferChannel response 6 bytes short", DecodeTransferChannelRsAirFrame,
         "01 02 03 04 50 03 00 91 18 01 19 01 02 05 90"},
        {"TransferChannel response without its return status", DecodeTransferChannelRsAirFrame,
         "01 02 03 04 50 03 00 91 18 01 19 01 01 02 90 00"},
    };
    // An empty string is expected even where a single byte is lacking.
    for (const Case& c : cases)
        EXPECT_EQ(Decoded(c.decode, c.frame), "") << c.name;
}

// A second frame cut short shows zeros for what the air frame lacks, as any
// field past its end reads.
TEST(AirPairs, ASecondFrameRunningPastTheAirFrameShowsZerosThere)
{
    // Everything up to and including the second heading is the same for all request rows, as the
    // first frame is complete; the rows add just the second frame's lines.
    const std::string rqPair = "帧类型:TransferChan_rq U TransferChan_rq\n\n第一包，帧类型: TransferChannel_rq\n" +
                               kRqMacLines + kTcRqHeadLines + "\n第二包，帧类型: TransferChannel_rq\n";
    const std::string rsPair = "帧类型:TransferChan_rs U TransferChan_rs\n\n第一包，帧类型: TransferChannel_rs\n" +
                               kRsMacLines + kTcRsHeadLines + "\n第二包，帧类型: TransferChannel_rs\n";
    // Stops before the APDU count, because the row that uses it announces two APDUs where
    // kTcRsHeadLines has one.
    const std::string rsHead = "段字头:91 \nAction-Response:00011000\nDID:01 \nChannelRs:19 \nchannelID:01 \n\n";
    struct Case {
        const char* name;
        std::string (*decode)(const FrameView&);
        std::string frames;
        std::string text;
    };
    // In the first row length 04 with only aa present gives aa 00 00 00. The second row lacks the
    // last APDU byte and the status, both 00 in the complete frame, so the text equals the
    // complete one. In the third the second APDU's length itself reads as 0, which leaves its
    // content empty, and the status reads 00.
    const Case cases[] = {
        {"an APDU 3 bytes short", DecodeTransferChannelRqAirFrame, std::string(kTcRq) + " 91 05 01 03 18 01 01 04 aa",
         rqPair +
             "段字头:91 \n\nAction-Request:0000\naccessCredentials,是否需要认证:0\nactionParameter,是否有参数:1\n"
             "IID,是否有IID:0\nmode,是否需要应答:1\n\nDID:01 \nActionType:03 \nChannelRq:18 \nChannelID:01 \n\n"
             "APDULIST,指令条数:01 \n第1条指令:\n长度:4\n内容:aa 00 00 00 \n\n"},
        {"the return status missing", DecodeTransferChannelRsAirFrame,
         std::string(kTcRs) + " 91 18 01 19 01 01 02 90", rsPair + kTcRsHeadLines},
        {"an APDU list cut short", DecodeTransferChannelRsAirFrame, std::string(kTcRs) + " 91 18 01 19 01 02 02 90 00",
         rsPair + rsHead +
             "指令返回数:02 \n返回的第1条指令:\n长度:2\n内容:90 00 \n\n返回的第2条指令:\n长度:0\n内容:\n\n"
             "ReturnStatus:00 \n"},
    };
    // Each text is compared whole, so a decoder that stopped at the cut or dropped the frame would
    // fail here.
    for (const Case& c : cases)
        EXPECT_EQ(Decoded(c.decode, c.frames), c.text) << c.name;
}

}  // namespace
