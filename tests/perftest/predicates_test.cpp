/*
 * Checks the predicates that sort the latest B4 by trade type, card type and state, and the one
 * that tells whether the enabled tests need B5 samples. A table gives the card bytes with the
 * expected answers, and each case goes through both the form that takes a record and the form that
 * reads the global one. The B5 check switches on one test at a time in the shared configuration.
 */
#include "perftest/predicates.h"

#include <gtest/gtest.h>

#include "perftest/perftestconfig.h"
#include "perftest/resets.h"

using namespace perftest;

namespace {

struct CardCase {
    const char* name;
    unsigned char tradeType;  // byte 8
    unsigned char cardType;   // byte 25, file 0015
    unsigned char plainState; // byte 143
    unsigned char headedState;// byte 146
    // The expected answers, in the order in which the loop checks the predicates.
    bool composite, compositeStatus3, traditionalStatus3, traditional3Or4Type17;
};

// Sets the bytes the table varies. Both state bytes are filled, so a predicate that reads the
// wrong one of the two gives a wrong answer.
B4Record MakeB4(const CardCase& c)
{
    B4Record b4;
    b4.bytes[B4Record::tradeType] = c.tradeType;
    b4.bytes[B4Record::cardType0015] = c.cardType;
    b4.bytes[B4Record::plainState] = c.plainState;
    b4.bytes[B4Record::headedState] = c.headedState;
    return b4;
}

TEST(PerfTestPredicates, JudgeTheCardDataOfTheLatestB4)
{
    // Trade type 10 is composite, with its state at byte 146; trade type 00 is traditional, with
    // its state at byte 143. State 4 on card type 17 satisfies the last predicate even under trade
    // type 10, while state 3 needs trade type 00.
    const CardCase cases[] = {
        {"composite state 3", 0x10, 0x16, 0, 3, true, true, false, false},
        {"composite state 4", 0x10, 0x16, 0, 4, true, false, false, false},
        // A composite B4 holds the headed form, so its plain-state byte is
        // part of the entry time; the predicates read it all the same.
        {"composite, byte 143 is 4 on a credit card", 0x10, 0x17, 4, 1, true, false, false, true},
        {"traditional state 3", 0x00, 0x16, 3, 0, false, false, true, true},
        {"traditional state 3 read at 146 is not", 0x00, 0x16, 0, 3, false, false, false, false},
        {"traditional state 4 stored-value card", 0x00, 0x16, 4, 0, false, false, false, false},
        {"traditional state 4 credit card", 0x00, 0x17, 4, 0, false, false, false, true},
        {"other trade type state 3", 0x01, 0x16, 3, 3, false, false, false, false},
        {"trade type 0x11 is not composite", 0x11, 0x16, 0, 3, false, false, false, false},
    };
    for (const CardCase& c : cases) {
        // Puts the case's name into a failure message, as the checks are the same lines for each
        // row.
        SCOPED_TRACE(c.name);
        const B4Record b4 = MakeB4(c);
        EXPECT_EQ(IsCompositeTrade(b4), c.composite);
        EXPECT_EQ(IsCompositeStatus3(b4), c.compositeStatus3);
        EXPECT_EQ(IsTraditionalStatus3(b4), c.traditionalStatus3);
        EXPECT_EQ(IsTraditionalStatus3Or4Type17(b4), c.traditional3Or4Type17);

        // The forms without argument read the global record.
        g_b4Record = b4;
        EXPECT_EQ(IsCompositeTrade(), c.composite);
        EXPECT_EQ(IsCompositeStatus3(), c.compositeStatus3);
        EXPECT_EQ(IsTraditionalStatus3(), c.traditionalStatus3);
        EXPECT_EQ(IsTraditionalStatus3Or4Type17(), c.traditional3Or4Type17);
    }
}

TEST(PerfTestPredicates, B5CaptureIsNeededForTheSerialAndBalanceTestsOnly)
{
    ResetTestConfig();
    EXPECT_FALSE(NeedsB5SampleCapture());
    for (int index = 0; index < kPerfTestEnableCount; ++index) {
        SCOPED_TRACE(index);
        // Clears the switch of the round before, so that one test alone is enabled.
        ResetTestConfig();
        g_perfTestConfig.byEnable[index] = 1;
        const bool wanted = index == kTestCpuSerial || index == kTestPsamSerial || index == kTestBalance;
        EXPECT_EQ(NeedsB5SampleCapture(), wanted);
    }
    // There is no fixture here to reset the shared configuration for the tests that follow.
    ResetTestConfig();
}

}  // namespace
