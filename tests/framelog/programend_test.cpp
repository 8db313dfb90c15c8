#include "framelog/programend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framelog/logfiles.h"
#include "framelog/logmessage.h"
#include "logfixture.h"

namespace {

using framelogtest::LogTest;

const std::string kMainLog = ".//log// 2024-03-05 07：08：09.txt";

// The end stops every thread before any link, the latest first, writes what
// the stopping threads logged, and ends once: a thread that ends the program
// while it is being stopped comes straight back.
TEST_F(LogTest, TheEndStopsThreadsThenLinksAndWritesWhatTheyLogged)
{
    ASSERT_TRUE(framelog::InitLogFiles());
    std::vector<std::string> calls;
    std::string logAtEnd;
    framelog::SetEndProgramHook([&](int code) {
        calls.push_back("end " + std::to_string(code));
        logAtEnd = dir_.ReadFile(kMainLog);
    });
    {
        const framelog::EndStop link(framelog::EndStage::Links, [&] { calls.push_back("link"); });
        const framelog::EndStop first(framelog::EndStage::Threads, [&] {
            calls.push_back("first thread");
            framelog::EndProgram(1);
        });
        const framelog::EndStop latest(framelog::EndStage::Threads, [&] {
            calls.push_back("latest thread");
            LogMessage("logged while stopping", nullptr, 0, kLogText);
        });
        LogMessage("logged before the end", nullptr, 0, kLogText);
        framelog::EndProgram(0);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"latest thread", "first thread", "link", "end 0"}));
    const std::string stamp = "[2024-03-05 07:08:09:042]  ";
    EXPECT_EQ(logAtEnd, stamp + "logged before the end\n" + stamp + "logged while stopping\n");

    // A stop goes with its owner.
    calls.clear();
    framelog::EndProgram(0);
    EXPECT_EQ(calls, std::vector<std::string>{"end 0"});
}

}  // namespace
