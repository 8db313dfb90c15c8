#pragma once

#include <array>
#include <string_view>

#include "benchdialogs/stability/commstabcounts.h"

// The 38 03 test frame: 38 03, the twelve device bytes, the filler length n
// (5 to 10) and n filler bytes, as a body for SendFrame.
inline constexpr int kCommStabFrameMax = 25;
struct CommStabFrame {
    std::array<unsigned char, kCommStabFrameMax> body{};
    int length = 0;
};

// The test's pseudo-random numbers (0 and up). The generator is never
// seeded, so every run of the program draws the same sequence. Any thread.
int CommStabRandom();

// A random filler byte is a number modulo 255, so never FF.
CommStabFrame BuildCommStabFrame(CommStabFiller filler, const TestDeviceBytes& devices);

// The automatic test's choice: 1 for box 1108 (00), 3 for 1109 (FF), 5 for
// 1107 (random), added up; and the filler it sends for a random number.
int AutoTestChoiceSum(bool all00, bool allFF, bool random);
CommStabFiller PickAutoTestFiller(int choiceSum, int random);

// The pause of the automatic test from the text of edit 1137: 1000 ms when
// empty, else its leading decimal number (leading blanks and a sign
// allowed), 0 without one or when negative, at most INT_MAX.
int AutoTestIntervalMs(std::string_view text);
