#include "framelog/programend.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/session/benchsession.h"
#include "engine/settings/optionsmodel.h"
#include "framelog/logmessage.h"
#include "link/seriallink.h"
#include "support/messagerecorder.h"
#include "support/simulatedrsu.h"
#include "support/tempworkdir.h"

using namespace engine::settings;
using namespace engine::session;

namespace {

using testsupport::SimulatedRsu;

// Killed by the alarm instead of hanging the test when the end never comes.
constexpr unsigned kHangGuardSeconds = 20;
// What the child gives when the program did not end where it should.
constexpr int kNotEnded = 3;

// The connect that meets wrong station information ends the program while a
// TCP link and a serial port are open, their receive threads waiting for
// bytes: the process ends at once, and the main log holds every line logged
// before.
TEST(ProgramEnd, AConnectWithWrongStationInformationEndsTheProgramAtOnce)
{
    testsupport::TempWorkDir dir;
    // Everything starts in the child, which forking leaves with one thread.
    GTEST_FLAG_SET(death_test_style, "fast");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EXIT(
        {
            alarm(kHangGuardSeconds);
            testsupport::MessageRecorder messages;
            BenchSession session;
            OptionsModel options;
            options.SelectRegionItem(0);
            if (!session.Start())
                std::exit(kNotEnded);

            const auto listenDevice = SimulatedRsu::Serial();
            LinkChoice listen;
            listen.tradePortChosen = false;
            listen.listenPort = listenDevice->DevicePath();
            if (session.Connect(listen, options) != ConnectOutcome::Connected)
                std::exit(kNotEnded);

            const auto rsu = SimulatedRsu::Tcp();
            LinkChoice trade;
            trade.transport = 1;
            trade.address = "127.0.0.1";
            trade.tradePort = std::to_string(rsu->Port());
            session.ChoosePort(rsulink::TradePort);
            // Read at every connect: the listen port's had the defaults.
            dir.WriteFile("Config.ini", "[stationinfo]\nnet_num=1101\n");
            LogMessage("written before the end", nullptr, 0, kLogText);
            session.Connect(trade, options);
            std::exit(kNotEnded);
        },
        ::testing::ExitedWithCode(0), "");
    // Only a guard: the end takes milliseconds.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(kHangGuardSeconds));

    // The child named its main log after its own start.
    std::string log;
    for (const auto& file : std::filesystem::directory_iterator(dir.path() / "log"))
        log += dir.ReadFile("log/" + file.path().filename().string());
    for (const char* line : {"监听端口连接成功！", "written before the end", "交易端口连接成功！"})
        EXPECT_NE(log.find(line), std::string::npos) << line << " in\n" << log;
}

}  // namespace
