#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "framelog/logfiles.h"
#include "platform/clock.h"
#include "support/messagerecorder.h"
#include "support/tempworkdir.h"
#include "tests/perftest/perftestfixture.h"

namespace perfreporttest {

// 2024-03-05 07:08:09 UTC (the tests run with TZ=UTC).
inline constexpr long long kFixedSeconds = 1709622489;
inline const std::string kTs = "[2024-03-05 07:08:09:000]  ";

// The test state as the dialog leaves it on opening, a working folder with
// "AutoTestLog", the log files named and a fixed clock.
class EvaluatorTest : public PerfTestState {
protected:
    void SetUp() override
    {
        PerfTestState::SetUp();
        perftest::KeepB4RecordCopy();
        const auto moment = platform::WallClock::time_point(std::chrono::seconds(kFixedSeconds));
        platform::SetClock([moment] { return moment; });
        framelog::ResetLogState();
        dir_.WriteFile("AutoTestLog/.keep", "");
        ASSERT_TRUE(framelog::InitLogFiles());
    }

    void TearDown() override
    {
        framelog::ResetLogState();
        platform::SetClock(nullptr);
        PerfTestState::TearDown();
    }

    // The whole test log of a kind, as the evaluators wrote it.
    std::string TestLog(LogFileKind kind) const
    {
        framelog::FlushLogFiles();
        return dir_.ReadFile(framelog::TestLogPath(kind).substr(3));
    }

    // The B4 record that the trade thread handled last, as the evaluators
    // see it.
    static void HandledB4(unsigned char tradeType, unsigned char plainState = 0, unsigned char headedState = 0,
                          unsigned char cardType0015 = 0)
    {
        g_b4Record = B4Record{};
        g_b4Record.bytes[B4Record::tradeType] = tradeType;
        g_b4Record.bytes[B4Record::plainState] = plainState;
        g_b4Record.bytes[B4Record::headedState] = headedState;
        g_b4Record.bytes[B4Record::cardType0015] = cardType0015;
        perftest::KeepB4RecordCopy();
    }

    testsupport::TempWorkDir dir_;
    testsupport::MessageRecorder messages_;
};

}  // namespace perfreporttest
