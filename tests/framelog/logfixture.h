#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

#include "framelog/logdisplay.h"
#include "framelog/logfiles.h"
#include "framelog/logmessage.h"
#include "platform/clock.h"
#include "support/tempworkdir.h"

namespace framelogtest {

// 2024-03-05 07:08:09.042 UTC; the tests run with TZ=UTC.
inline const platform::WallClock::time_point kStart =
    platform::WallClock::time_point(std::chrono::seconds(1709622489) + std::chrono::milliseconds(42));

// A fresh working folder, a clock that moves only when told, and the frame
// log back at its start-up state.
class LogTest : public ::testing::Test {
protected:
    LogTest()
    {
        framelog::ResetLogState();
        g_bReadTimeFlag = 0;
        now_ = kStart.time_since_epoch().count();
        platform::SetClock([this] { return platform::WallClock::time_point(platform::WallClock::duration(now_.load())); });
    }
    ~LogTest() override
    {
        platform::SetClock(nullptr);
        framelog::ResetLogState();
        g_bReadTimeFlag = 0;
    }

    void Advance(std::chrono::milliseconds step) { now_ += platform::WallClock::duration(step).count(); }

    static std::vector<std::string> TakeTexts()
    {
        std::vector<std::string> texts;
        for (auto& line : framelog::TakeDisplayLines())
            texts.push_back(std::move(line.text));
        return texts;
    }

    testsupport::TempWorkDir dir_;
    std::atomic<platform::WallClock::rep> now_{0};
};

}  // namespace framelogtest
