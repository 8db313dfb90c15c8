/*
 * Runs event reports, special requests and special responses through their parser and text
 * function and compares the whole text. All tests share one helper, which fills the record with a
 * marker first, so a byte the parser fails to write would show up as ee.
 */
#include "airmon/eventspecial.h"

#include <gtest/gtest.h>

#include "airmon/airmonfixture.h"

using namespace airmon;

namespace {

using namespace airtest;

// Record has to be named by the caller, since it appears in no parameter; the two functions are
// deduced.
template <class Record, class Parse, class Decode>
std::string Decoded(const std::string& hex, Parse parse, Decode decode)
{
    const Bytes frame = Hex(hex);
    Record record;
    record.fill(0xEE);
    parse(FrameView(frame.data(), static_cast<int>(frame.size())), record);
    return decode(record);
}

// Byte 7 is 6d, binary 0110 1101: the number 0110, then one bit each for credentials, parameter,
// IID and mode. The ff behind the event type is not shown.
TEST(EventSpecial, AnEventReportShowsItsRequestBitsDidAndEventType)
{
    EXPECT_EQ(Decoded<EventReportRecord>("01 02 03 04 50 03 91 6d 01 00 ff", ParseEventReport, DecodeEventReportText),
              "帧类型: Event_report\n"
              "MAC地址:01 02 03 04 \n"
              "MAC控制域:50 \n"
              "LLC控制域:03 \n"
              "head:91 \n"
              "\n"
              "Event_Report-Request:0110\n"
              "accessCredentials:1\n"
              "actionParamter:1\n"
              "IID:0\n"
              "mode:1\n\n"
              "DID:01 \n"
              "EventType:00 \n");
}

TEST(EventSpecial, ASpecialRequestEndsRightAfterItsLastNumberByte)
{
    EXPECT_EQ(Decoded<SpecialRqRecord>("01 02 03 04 50 03 91 04 01 02 08 99", ParseSpecialRq, DecodeSpecialRqText),
              "帧类型: Special_rq\nMAC地址:01 02 03 04 \nMAC控制域:50 \nLLC控制域:03 \n段字头:91 \n\n"
              "SpecialNumber:04 01 02 08 ");
}

// The nine bytes 1d to 05 stand at 10 to 18, and the status 07 follows at 19.
TEST(EventSpecial, ASpecialResponseShowsNineNumberBytesAndItsReturnStatus)
{
    EXPECT_EQ(Decoded<SpecialRsRecord>("01 02 03 04 50 03 00 91 18 00 1d 8f 7f 7d 01 02 03 04 05 07",
                                       ParseSpecialRs, DecodeSpecialRsText),
              "帧类型: Special_rs\nMAC地址:01 02 03 04 \nMAC控制域:50 \nLLC控制域:03 \n状态子域:00 \n段字头:91 \n"
              "Action-Response:00011000\nDID:00 \nSpecialNumber:1d 8f 7f 7d 01 02 03 04 05 \nReturnStatus:07 \n");
}

TEST(EventSpecial, BytesPastAShortFrameReadZero)
{
    EXPECT_EQ(Decoded<SpecialRsRecord>("01 02 03 04 50", ParseSpecialRs, DecodeSpecialRsText),
              "帧类型: Special_rs\nMAC地址:01 02 03 04 \nMAC控制域:50 \nLLC控制域:00 \n状态子域:00 \n段字头:00 \n"
              "Action-Response:00000000\nDID:00 \nSpecialNumber:00 00 00 00 00 00 00 00 00 \nReturnStatus:00 \n");
}

}  // namespace
