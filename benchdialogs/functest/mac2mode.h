#pragma once

#include <string_view>

// How long the controller has to answer each of its test commands.
inline constexpr int kControllerAnswerMs = 2000;

enum class Mac2Outcome {
    Set,            // the controller took the mode and left test mode again
    SendFailed,     // a command could not be sent; nothing more was done
    NoTestMode,     // no answer to "enter test mode"
    NoMac2Answer,   // no answer to the MAC2 command; the controller stays in test mode
    NoLeaveAnswer,  // the mode was taken, but no answer to "leave test mode"
};

// Sets the controller's MAC2 mode: 0 "不校验", 1 "校验". Enters test mode,
// sends the mode, stores it in g_perfTestConfig.nMac2Check once the
// controller confirmed it, and leaves test mode, each command sent on the
// link of transport and answered within timeoutMs. The answers arrive
// through the trade thread, so it needs a connected link with its thread
// running. Blocks for up to three times timeoutMs: not for the window
// thread.
Mac2Outcome SetMac2Mode(int transport, int choice, int timeoutMs = kControllerAnswerMs);

// What the operator is told; empty when the mode was set and, silently as
// ever, when a command could not be sent.
std::string_view Mac2OutcomeMessage(Mac2Outcome outcome);
