/*
 * Tests the two steps that turn SetMMI frames into text: a parser copies the fields into a
 * fixed-size record, and a decoder writes the record out line by line. Request and Response run
 * both steps on a hex frame. Fields have fixed places in the record, so one that the frame lacks
 * leaves a zero there and does not shift the others.
 */
#include "airmon/setmmi.h"

#include <gtest/gtest.h>

#include "airmon/airmonfixture.h"

using namespace airmon;

namespace {

using namespace airtest;

FrameView View(const Bytes& frame) { return FrameView(frame.data(), static_cast<int>(frame.size())); }

std::string Request(const std::string& hex, int second = 0)
{
    const Bytes frame = Hex(hex);
    SetMmiRqRecord record;
    // Starts from a value other than 0, so that a shown byte the parser failed to write would
    // appear as ee.
    record.fill(0xEE);
    ParseSetMmiRq(View(frame), record, second);
    return DecodeSetMmiRqText(record);
}

std::string Response(const std::string& hex, int second = 0)
{
    const Bytes frame = Hex(hex);
    SetMmiRsRecord record;
    record.fill(0xEE);
    ParseSetMmiRs(View(frame), record, second);
    return DecodeSetMmiRsText(record);
}

TEST(SetMmi, ARequestWithItsParameterShowsEveryLine)
{
    // The tag 05 is 0000 0101: the upper half is the Action-Request line, then bit 3 gives 0, bit
    // 2 (parameter) 1, bit 1 0 and bit 0 1.
    EXPECT_EQ(Request("01 02 03 04 50 03 91 05 01 04 1a 00"),
              "帧类型: SetMMI_rq\n"
              "MAC地址:01 02 03 04 \n"
              "MAC控制域:50 \n"
              "LLC控制域:03 \n"
              "段字头:91 \n"
              "\n"
              "Action-Request:0000\n"
              "accessCredentials,是否需要认证:0\n"
              "actionaParamter,是否有参数:1\n"
              "IID,是否有IID:0\n"
              "mode,是否需要应答:1\n\n"
              "DID:01 \n"
              "ActionType:04 \n"
              "SetMMI.rq:1a \n"
              "Parameter:00 \n");
}

TEST(SetMmi, ARequestWithoutTheParameterBitEndsAtItsActionType)
{
    // In 01 bit 2 is clear, so the bytes 1a 00 behind the action type are not shown.
    EXPECT_TRUE(Request("01 02 03 04 50 03 91 01 01 04 1a 00").ends_with("DID:01 \nActionType:04 \n"));
}

TEST(SetMmi, AResponseTakesItsStatusAfterTheContainerWhenItHasOne)
{
    // 18 has bit 3 set, so the container 1b comes first and the status 07 second. With 10 the
    // status is the byte right after the DID, and the 1b behind it is ignored.
    EXPECT_EQ(Response("01 02 03 04 50 03 00 91 18 01 1b 07"),
              "帧类型: SetMMI_rs\n"
              "MAC地址:01 02 03 04 \n"
              "MAC控制域:50 \n"
              "LLC控制域:03 \n"
              "状态子域:00 \n"
              "段字头:91 \n"
              "Action-Response:00011000\n"
              "DID:01 \n"
              "SetMMIRs:1b \n"
              "ReturnStatus:07 \n");
    EXPECT_TRUE(Response("01 02 03 04 50 03 00 91 10 01 07 1b").ends_with("DID:01 \nReturnStatus:07 \n"));
}

TEST(SetMmi, TheSecondFormLeavesTheFieldsBeforeTheSegmentHeaderZero)
{
    struct Case {
        const char* frame;
        bool response;
        const char* head;  // record 0..11
    };
    // Responses carry one more field before the segment header, so 91 sits at index 7 instead of
    // 6. Without a container its place, index 10, stays 00 and the status still goes to 11.
    const Case cases[] = {
        {"91 05 01 04 1a 02", false, "00 00 00 00 00 00 91 05 01 04 1a 02"},
        {"91 01 01 04 1a 02", false, "00 00 00 00 00 00 91 01 01 04 00 00"},
        {"91 18 01 1b 07", true, "00 00 00 00 00 00 00 91 18 01 1b 07"},
        {"91 10 01 07 1b", true, "00 00 00 00 00 00 00 91 10 01 00 07"},
    };
    for (const Case& c : cases) {
        const Bytes frame = Hex(c.frame);
        Bytes record;
        if (c.response) {
            SetMmiRsRecord rs;
            ParseSetMmiRs(View(frame), rs, 1);
            record.assign(rs.begin(), rs.end());
        } else {
            SetMmiRqRecord rq;
            ParseSetMmiRq(View(frame), rq, 1);
            record.assign(rq.begin(), rq.end());
        }
        // Compares the whole record, which is 12 bytes for requests and responses alike.
        EXPECT_EQ(record, Hex(c.head)) << c.frame;
    }
}

}  // namespace
