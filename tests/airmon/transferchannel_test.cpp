/*
 * Tests how TransferChannel requests and responses are parsed into records and how the text is
 * made from them. A record has twenty length bytes from index 13 and twenty places of 100 bytes
 * from index 33, so an APDU's place does not depend on the lengths before it. The parsers return
 * the number of frame bytes left after the fields they read, which goes negative when the list
 * claims more than the frame holds. The decoders get nothing but the record, and they state what
 * it had no room for.
 */
#include "airmon/transferchannel.h"

#include <gtest/gtest.h>

#include "airmon/airmonfixture.h"

using namespace airmon;

namespace {

using namespace airtest;

FrameView View(const Bytes& frame) { return FrameView(frame.data(), static_cast<int>(frame.size())); }

Bytes Join(const Bytes& head, const Bytes& tail)
{
    Bytes bytes = head;
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
}

// An APDU list entry: the length, then the bytes first, first + 1 ...
Bytes Apdu(size_t length, unsigned char first)
{
    // The length has one byte in the frame, so a value above 255 would wrap.
    Bytes entry = {static_cast<unsigned char>(length)};
    for (size_t i = 0; i < length; ++i)
        entry.push_back(static_cast<unsigned char>(first + i));
    return entry;
}

// Two APDUs of 5 and 14 bytes: 13 + 6 + 15 = 34 bytes.
const char* const kTwoApduRequest = "01 02 03 04 50 03 91 05 01 03 18 01 02 05 00 a4 00 00 02 "
                                    "0e 80 5c 00 02 04 11 12 13 14 15 16 17 18 19";

TEST(TransferChannel, ARequestShowsEachApduWithItsDecimalLength)
{
    const Bytes frame = Hex(kTwoApduRequest);
    TransferChannelRqRecord record;
    EXPECT_EQ(ParseTransferChannelRq(View(frame), record, 0), 0);
    EXPECT_EQ(record[13], 5);
    EXPECT_EQ(record[14], 14);
    // Places are 100 bytes apart: the first APDU starts at 33 and the second at 133, although the
    // first has just 5 bytes.
    EXPECT_EQ(Bytes(record.begin() + 33, record.begin() + 38), Hex("00 a4 00 00 02"));
    EXPECT_EQ(Bytes(record.begin() + 133, record.begin() + 147), Hex("80 5c 00 02 04 11 12 13 14 15 16 17 18 19"));
    EXPECT_EQ(DecodeTransferChannelRqText(record),
              "帧类型: TransferChannel_rq\n"
              "MAC地址:01 02 03 04 \n"
              "MAC控制域:50 \n"
              "LLC控制域:03 \n"
              "段字头:91 \n"
              "\n"
              "Action-Request:0000\n"
              "accessCredentials,是否需要认证:0\n"
              "actionParameter,是否有参数:1\n"
              "IID,是否有IID:0\n"
              "mode,是否需要应答:1\n\n"
              "DID:01 \n"
              "ActionType:03 \n"
              "ChannelRq:18 \n"
              "ChannelID:01 \n"
              "\n"
              "APDULIST,指令条数:02 \n"
              "第1条指令:\n"
              "长度:5\n"
              "内容:00 a4 00 00 02 \n"
              "\n"
              "第2条指令:\n"
              "长度:14\n"
              "内容:80 5c 00 02 04 11 12 13 14 15 16 17 18 19 \n"
              "\n");
}

TEST(TransferChannel, ARequestCountsTheBytesLeftAfterItsList)
{
    struct Case {
        const char* frame;
        int left;
        const char* ending;
    };
    // In the second row reading ends at the action type, so 18 01 00 are left. In the last row the
    // list needs 13 + 1 + 3 + 1 = 18 bytes, counting a length for the second APDU, but the frame
    // has 15, hence -3.
    const Case cases[] = {
        {"01 02 03 04 50 03 91 05 01 03 18 01 00", 0, "ChannelID:01 \n\nAPDULIST,指令条数:00 \n"},
        // Without the parameter bit the list is not read.
        {"01 02 03 04 50 03 91 01 01 03 18 01 00", 3, "mode,是否需要应答:1\n\nDID:01 \nActionType:03 \n"},
        // The credentials flag reads no bytes.
        {"01 02 03 04 50 03 91 0d 01 03 18 01 00 91", 1,
         "accessCredentials,是否需要认证:1\nactionParameter,是否有参数:1\nIID,是否有IID:0\nmode,是否需要应答:1\n\n"
         "DID:01 \nActionType:03 \nChannelRq:18 \nChannelID:01 \n\nAPDULIST,指令条数:00 \n"},
        // A list cut short: zero lengths past the end, and a negative count.
        {"01 02 03 04 50 03 91 05 01 03 18 01 02 03 aa", -3,
         "APDULIST,指令条数:02 \n第1条指令:\n长度:3\n内容:aa 00 00 \n\n第2条指令:\n长度:0\n内容:\n\n"},
    };
    for (const Case& c : cases) {
        const Bytes frame = Hex(c.frame);
        TransferChannelRqRecord record;
        EXPECT_EQ(ParseTransferChannelRq(View(frame), record, 0), c.left) << c.frame;
        EXPECT_TRUE(DecodeTransferChannelRqText(record).ends_with(c.ending)) << DecodeTransferChannelRqText(record);
    }
}

TEST(TransferChannel, TheSecondFormStartsAtTheSegmentHeader)
{
    const Bytes request = Hex("91 05 01 03 18 01 01 02 aa bb");
    TransferChannelRqRecord rq;
    // The zeros expected in the first six bytes must therefore come from the parser.
    rq.fill(0xEE);
    EXPECT_EQ(ParseTransferChannelRq(View(request), rq, 1), 0);
    EXPECT_EQ(Bytes(rq.begin(), rq.begin() + 14), Hex("00 00 00 00 00 00 91 05 01 03 18 01 01 02"));
    EXPECT_EQ(Bytes(rq.begin() + 33, rq.begin() + 35), Hex("aa bb"));

    const Bytes response = Hex("91 18 01 19 01 01 02 90 00 05");
    TransferChannelRsRecord rs;
    rs.fill(0xEE);
    EXPECT_EQ(ParseTransferChannelRs(View(response), rs, 1), 0);
    EXPECT_EQ(Bytes(rs.begin(), rs.begin() + 14), Hex("00 00 00 00 00 00 00 91 18 01 19 01 01 02"));
    EXPECT_EQ(Bytes(rs.begin() + 33, rs.begin() + 35), Hex("90 00"));
    // The status has a place of its own in the record, whatever the length of the list before it
    // in the frame.
    EXPECT_EQ(rs[kTransferRsStatusPos], 0x05);
}

TEST(TransferChannel, AResponseShowsItsRepliesAndTheReturnStatusAfterThem)
{
    // The twelve 5A bytes follow the status and belong to no field, so they are counted as left
    // over.
    const Bytes frame = Join(Hex("01 02 03 04 50 03 00 91 18 01 19 01 01 02 90 00 00"), Bytes(12, 0x5A));
    TransferChannelRsRecord record;
    EXPECT_EQ(ParseTransferChannelRs(View(frame), record, 0), 12);
    EXPECT_EQ(DecodeTransferChannelRsText(record),
              "帧类型: TransferChannel_rs\n"
              "MAC地址:01 02 03 04 \n"
              "MAC控制域:50 \n"
              "LLC控制域:03 \n"
              "状态子域:00 \n"
              "段字头:91 \n"
              "Action-Response:00011000\n"
              "DID:01 \n"
              "ChannelRs:19 \n"
              "channelID:01 \n"
              "\n"
              "指令返回数:01 \n"
              "返回的第1条指令:\n"
              "长度:2\n"
              "内容:90 00 \n"
              "\n"
              "ReturnStatus:00 \n");
}

TEST(TransferChannel, AResponseWithoutItsParameterBitTakesTheStatusAfterTheDid)
{
    // Bit 3 of 10 is clear: there is no channel or reply list, and the 07 after the DID is the
    // status.
    const Bytes frame = Hex("01 02 03 04 50 03 00 91 10 01 07");
    TransferChannelRsRecord record;
    EXPECT_EQ(ParseTransferChannelRs(View(frame), record, 0), 0);
    EXPECT_TRUE(DecodeTransferChannelRsText(record).ends_with("Action-Response:00010000\nDID:01 \nReturnStatus:07 \n"));
}

TEST(TransferChannel, ListsPastTheRecordKeepTwentyApdusOfAHundredBytesAndSaySo)
{
    // 22 APDUs: the first of 120 bytes, the second of 100, the rest of one.
    Bytes frame = Hex("01 02 03 04 50 03 00 91 18 01 19 01 16");
    frame = Join(frame, Apdu(120, 0x00));
    frame = Join(frame, Apdu(100, 0x80));
    for (unsigned char k = 3; k <= 22; ++k)
        frame = Join(frame, Apdu(1, k));
    frame.push_back(0x00);  // return status
    TransferChannelRsRecord record;
    // A result of 0 shows that the parser steps over the 20 bytes it cannot keep and the two
    // surplus APDUs; otherwise it would take a byte of the list for the status.
    EXPECT_EQ(ParseTransferChannelRs(View(frame), record, 0), 0);
    EXPECT_EQ(record[kApduBytesPos + 99], 99);
    EXPECT_EQ(record[kApduBytesPos + 100], 0x80);  // the second APDU keeps its own place
    EXPECT_EQ(record[kApduLengthPos + 19], 1);
    // The twentieth place starts at 19 * 100 = 1900 and holds the single byte of the APDU built
    // with k = 20.
    EXPECT_EQ(record[kApduBytesPos + 1900], 20);

    const std::string text = DecodeTransferChannelRsText(record);
    // The length shown is the one received, 120, while the bytes stop at 63, the hundredth; the
    // note below gives the other 20. The count is shown in hex, so 22 appears as 16.
    EXPECT_NE(text.find("指令返回数:16 \n返回的第1条指令:\n长度:120\n"), std::string::npos);
    EXPECT_NE(text.find("62 63 \n另有20字节超出记录容量，未显示\n\n返回的第2条指令:\n长度:100\n"), std::string::npos);
    EXPECT_NE(text.find("e2 e3 \n\n返回的第3条指令:"), std::string::npos);
    EXPECT_TRUE(text.ends_with("返回的第20条指令:\n长度:1\n内容:14 \n\n另有2条指令超出记录容量，未显示\nReturnStatus:00 \n"))
        << text;
}

TEST(TransferChannel, ACountOf255OverAShortFrameStaysInTheRecord)
{
    const Bytes frame = Hex("01 02 03 04 50 03 91 05 01 03 18 01 ff ff");
    TransferChannelRqRecord record;
    // 255 bytes of the first APDU and 254 missing lengths.
    EXPECT_EQ(ParseTransferChannelRq(View(frame), record, 0), 14 - (13 + 1 + 255 + 254));
    const std::string text = DecodeTransferChannelRqText(record);
    std::string zeros;
    for (int i = 0; i < 100; ++i)
        zeros += "00 ";
    // Of the 255 bytes claimed, 100 are kept and shown as zeros, which leaves 155 for the note.
    EXPECT_NE(text.find("APDULIST,指令条数:ff \n第1条指令:\n长度:255\n内容:" + zeros + "\n另有155字节超出记录容量，未显示\n"),
              std::string::npos)
        << text;
    // 255 claimed APDUs less the 20 the record can hold leave 235.
    EXPECT_TRUE(text.ends_with("第20条指令:\n长度:0\n内容:\n\n另有235条指令超出记录容量，未显示\n"));
}

}  // namespace
