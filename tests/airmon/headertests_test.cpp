/*
 * Runs the airmon header tests on literal frames and compares what they return, 0 for a match and
 * 1 for none. A table row pairs a test with a frame in hex; Hex turns the text into bytes, and
 * Classify wraps them in a FrameView for the test. The TransferChannel and SetMMI tests also take
 * a form number, since their frames may come without the bytes ahead of 91, so they are bound to
 * one form before they enter the table.
 */
#include "airmon/headertests.h"

#include <gtest/gtest.h>

#include <functional>

#include "airmon/airmonfixture.h"

using namespace airmon;

namespace {

using namespace airtest;

// Taking a std::function lets plain test functions and the form-binding lambdas share one table
// column.
int Classify(const std::function<int(const FrameView&)>& test, const Bytes& frame)
{
    return test(FrameView(frame.data(), static_cast<int>(frame.size())));
}

TEST(GetBit, GivesOneBitCountedFromTheLeastSignificant)
{
    EXPECT_EQ(GetBit(0x01, 0), 1);
    // 0x7F has bits 0 to 6 set, so bit 7 is the first clear one.
    EXPECT_EQ(GetBit(0x7F, 7), 0);
    EXPECT_EQ(GetBit(0x80, 7), 1);
    // Position 8 lies past the byte: even with eight bits set the answer is 0.
    EXPECT_EQ(GetBit(0xFF, 8), 0);
}

TEST(HeaderTests, EachMatchesItsPatternAndNothingElse)
{
    using Second = int (*)(const FrameView&, int);
    // Form 0 expects 91 at byte 6 or 7 behind the address and control bytes; form 1 expects it at
    // byte 0.
    const auto whole = [](Second test) { return [test](const FrameView& f) { return test(f, 0); }; };
    const auto second = [](Second test) { return [test](const FrameView& f) { return test(f, 1); }; };
    struct Case {
        const char* name;
        std::function<int(const FrameView&)> test;
        std::string frame;
        int result;
    };
    // The last two rows depend on missing bytes reading 0: a GetSecure request has 0 in the upper
    // half of its tag byte, so five bytes already match, while Event_report needs 6 there and
    // fails.
    const Case cases[] = {
        {"BST", TestBstHeader, "ff ff ff ff", 0},
        {"BST, one byte off", TestBstHeader, "ff ff ff fe 50", 1},
        {"VST at byte 7", TestVstHeader, "01 02 03 04 50 03 91 d5", 0},
        {"VST looks at byte 8 behind E0", TestVstHeader, "01 02 03 04 e0 03 00 91 d0", 0},
        {"VST tag at 7 behind E0", TestVstHeader, "01 02 03 04 e0 03 00 d0 91", 1},
        {"Special request", TestSpecialRqHeader, "ff ff ff ff 50 03 91 04 01 02 08", 0},
        {"Special response", TestSpecialRsHeader, "01 02 03 04 50 03 00 91 18 00 1d 8f 7f 7d", 0},
        {"Special response, last byte off", TestSpecialRsHeader, "01 02 03 04 50 03 00 91 18 00 1d 8f 7f 7c", 1},
        {"GetSecure request", TestGetSecureRqHeader, "01 02 03 04 50 03 91 0f 00 00", 0},
        {"GetSecure request, tag 1", TestGetSecureRqHeader, "01 02 03 04 50 03 91 1f 00 00", 1},
        {"GetSecure response", TestGetSecureRsHeader, "01 02 03 04 50 03 91 00 1f 00 15", 0},
        {"GetSecure response, bit 3 clear", TestGetSecureRsHeader, "01 02 03 04 50 03 91 00 17 00 15", 1},
        {"TransferChannel request", whole(TestTransferChannelRqHeader), "01 02 03 04 50 03 91 05 00 03", 0},
        {"TransferChannel request, second", second(TestTransferChannelRqHeader), "91 05 00 03", 0},
        {"TransferChannel response", whole(TestTransferChannelRsHeader), "01 02 03 04 50 03 91 00 18 00 19", 0},
        {"TransferChannel response, second", second(TestTransferChannelRsHeader), "91 18 00 19", 0},
        {"SetMMI request", whole(TestSetMmiRqHeader), "01 02 03 04 50 03 91 05 00 04", 0},
        {"SetMMI request, second", second(TestSetMmiRqHeader), "91 05 00 04", 0},
        {"SetMMI response, bit 3 clear", whole(TestSetMmiRsHeader), "01 02 03 04 50 03 91 00 10 00 00", 0},
        {"SetMMI response, 1B", whole(TestSetMmiRsHeader), "01 02 03 04 50 03 91 00 18 00 1b", 0},
        {"SetMMI response, bit 3 without 1B", whole(TestSetMmiRsHeader), "01 02 03 04 50 03 91 00 18 00 19", 1},
        {"SetMMI response, second takes every 0001", second(TestSetMmiRsHeader), "91 18 00 19", 0},
        {"Event_report", TestEventReportHeader, "01 02 03 04 50 03 91 60 00 00", 0},
        {"Event_report, DID byte 9 not 0", TestEventReportHeader, "01 02 03 04 50 03 91 60 00 01", 1},
        // Past the end of a short frame every byte reads 0.
        {"GetSecure request of five bytes", TestGetSecureRqHeader, "01 02 03 04 50", 0},
        {"Event_report of five bytes", TestEventReportHeader, "01 02 03 04 50", 1},
    };
    // The rows share one assertion, so the name is what tells a failing row apart.
    for (const Case& c : cases)
        EXPECT_EQ(Classify(c.test, Hex(c.frame)), c.result) << c.name;
}

}  // namespace
