/*
 * Switches the controller into and out of the location test with fixed three-byte commands and, on
 * the way in, takes the link away from the trade thread.
 */
#include "locationcommands.h"

#include <chrono>
#include <thread>

#include "benchdialogs/location/locationtest.h"
#include "engine/trade/tradecontrol.h"
#include "link/linkfacade.h"
#include "perftest/testevents.h"

using namespace engine::trade;
using namespace perftest;

bool EnterLocationTest(int pauseMs)
{
    static constexpr unsigned char kCommands[3][3] = {{0x31, 0xE2, 0x23}, {0x71, 0xAB, 0x01}, {0x71, 0xD7, 0x01}};
    g_hCtrlModeEvent.Reset();
    for (const auto& command : kCommands) {
        if (SendFrame(g_nTransport, command, 3) != 0)
            return false;
        // The trade thread still takes the answers meanwhile.
        std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
    }
    g_bLocationRun = 1;
    // Reached only after the last pause; when a send fails, the trade thread is left running and
    // g_bLocationRun untouched.
    StopTradeThread();
    return true;
}

bool SendLeaveTestMode()
{
    static constexpr unsigned char kLeave[3] = {0x31, 0xE2, 0x20};
    g_hCtrlModeEvent.Reset();
    return SendFrame(g_nTransport, kLeave, 3) == 0;
}
