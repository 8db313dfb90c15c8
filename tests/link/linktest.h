#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "framelog/logdisplay.h"
#include "framelog/logfiles.h"
#include "link/linkfacade.h"
#include "support/tempworkdir.h"
#include "support/eventually.h"

namespace linktest {

using Bytes = std::vector<unsigned char>;

// Long enough never to be reached on a healthy machine; a failing wait ends
// the test instead of hanging it.
inline constexpr int kPatienceMs = 5000;

// "ff ff 81 " ... as the frame log prints bytes.
inline std::string LogHex(const Bytes& bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char byte : bytes) {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0x0F];
        hex += ' ';
    }
    return hex;
}

// A received frame as RecvFrame hands it over.
struct Received {
    int result = -1;
    Bytes frame;
};

inline Received Recv(int transport, int timeoutMs = kPatienceMs)
{
    unsigned char buffer[1024] = {};
    int length = 0;
    Received received;
    received.result = RecvFrame(transport, 0, buffer, &length, timeoutMs);
    if (received.result == 0)
        received.frame.assign(buffer, buffer + length);
    return received;
}

inline int Send(int transport, const Bytes& body)
{
    return SendFrame(transport, body.data(), static_cast<int>(body.size()));
}

using testsupport::Eventually;

// A working folder of its own, an empty frame log and the link globals at
// their start-up values; frames left in a ring by an earlier test are taken.
class LinkTest : public ::testing::Test {
protected:
    LinkTest()
    {
        framelog::ResetLogState();
        g_bSingleByteStx = 0;
    }
    ~LinkTest() override
    {
        g_bSingleByteStx = 0;
        framelog::ResetLogState();
    }

    static std::vector<framelog::DisplayLine> TakeLog() { return framelog::TakeDisplayLines(); }

    testsupport::TempWorkDir dir_;
};

}  // namespace linktest
