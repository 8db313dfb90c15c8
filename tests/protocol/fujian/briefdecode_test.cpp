#include <gtest/gtest.h>

#include <string>

#include "framelog/briefdecode.h"
#include "protocol/guobiao/guobiaoprotocol.h"
#include "tests/protocol/framebytes.h"

namespace {

using testframes::Bytes;
using testframes::Hex;

// Under the 福建 variants the link holds every frame with one start byte,
// so the frame log looks for the type at 2. A body byte that happens to be
// B2, B5 or B6 at the two-start-byte type position must not get a brief.
TEST(FuJianBriefDecode, TypeIsReadAfterTheSingleStartByte)
{
    struct Case {
        const char* name;
        Bytes frame;
        bool wanted;
    };
    const Case cases[] = {
        {"B4 whose OBUID starts with B5", testframes::Received(Hex("b4 b5020304 00 00"), 1), false},
        {"B3 whose OBUID starts with B6", testframes::Received(Hex("b3 b6020304 00"), 1), false},
        {"C1 sent with OBUID B2", testframes::Received(Hex("c1 b2000000"), 1), false},
        {"B6", testframes::Received(Hex("b6 01020304 00"), 1), true},
        {"B5", testframes::Received(Hex("b5 01020304 00"), 1), true},
        {"B2", testframes::Received(Hex("b2 01020304 00"), 1), true},
        {"B2 heartbeat", testframes::Received(Hex("b2 01020304 80"), 1), false},
        {"B2 cut before its status", testframes::Received(Hex("b2 0102"), 1), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(framelog::WantsBriefDecode(c.frame.data(), static_cast<int>(c.frame.size()), 1), c.wanted)
            << c.name;
        // The brief decoders find the single start byte on their own.
        std::string text;
        CGuoBiaoProtocol::DecodeFrameBrief(text, c.frame.data(), static_cast<int>(c.frame.size()));
        if (!c.wanted && c.frame[2] != 0xB2) {
            EXPECT_EQ(text, "\n") << c.name;
        }
    }
}

TEST(FuJianBriefDecode, B6BriefReadsFromTheSingleStartByte)
{
    // esam plate at 10, balance at 69-72, IC plate at 101 with one start byte.
    Bytes body(1 + 250, 0x00);
    body[0] = 0xB6;
    const Bytes esam = Hex("c3 f6 41 31 32");  // 闽A12
    std::copy(esam.begin(), esam.end(), body.begin() + 8);
    const Bytes balance = Hex("00 00 27 10");
    std::copy(balance.begin(), balance.end(), body.begin() + 67);
    const Bytes plate = Hex("c3 f6 42 33 34");  // 闽B34
    std::copy(plate.begin(), plate.end(), body.begin() + 99);
    const Bytes frame = testframes::Received(body, 1);
    std::string text;
    CGuoBiaoProtocol::DecodeFrameBrief(text, frame.data(), static_cast<int>(frame.size()));
    EXPECT_EQ(text, "esam车牌号：闽A12\nCPU卡余额：00 00 27 10  (100.00元)\nIC卡车牌号：闽B34");
}

}  // namespace
