/*
 * Checks how frame fields reach g_tradeTacRecord: a table row names an offset and a count, and its
 * Tac role picks the member that receives the bytes. Rows without a role are passed over.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "protocol/kit/tacinputs.h"
#include "protocol/tradetacrecord.h"
#include "tests/protocol/framebytes.h"

namespace {

using testframes::Bytes;
using testframes::Numbered;

using kit::Field;
using kit::Print;
using kit::Tac;

TEST(TacInputs, StoresTheRowsWithATacRoleOnly)
{
    // The record is global, so it is cleared first; EE in the amount then shows whether a row
    // wrote to it.
    g_tradeTacRecord = TradeTacRecord{};
    std::memset(g_tradeTacRecord.amount, 0xEE, 4);
    // Each numbered byte equals its offset, so the terminal number read from 13 is 0d to 12 in
    // hex.
    const Bytes frame = Numbered(0xB5, 42);
    const Field rows[] = {
        {"terminal:", 13, 6, Print::Bytes, kit::kNotKept, Tac::PsamTerminalNo},
        {"status:", 8, 1, Print::Byte},
        {"type:", 26, 1, Print::Byte, 4, Tac::TradeType},
    };
    kit::StoreTacInputs(kit::FrameReader(frame.data(), 42), rows);
    EXPECT_EQ(Bytes(g_tradeTacRecord.psamTerminalNo, g_tradeTacRecord.psamTerminalNo + 6), testframes::Hex("0d0e0f101112"));
    EXPECT_EQ(g_tradeTacRecord.tradeType, 26);
    EXPECT_EQ(g_tradeTacRecord.tradeTime[0], 0);
    EXPECT_EQ(g_tradeTacRecord.amount[0], 0xEE);

    // One start byte: the same offsets, one earlier in the frame; past the
    // frame the bytes read 00.
    const Bytes oneStart(frame.begin() + 1, frame.begin() + 20);
    const Field tail[] = {
        {nullptr, 18, 4, Print::Bytes, kit::kNotKept, Tac::PsamTradeSerial},
        {nullptr, 20, 4, Print::Bytes, kit::kNotKept, Tac::Amount},
    };
    kit::StoreTacInputs(kit::FrameReader(oneStart.data(), static_cast<int>(oneStart.size())), tail);
    // The cut frame ends with the byte for offset 19, so the serial from 18 gets 12 13 and two
    // zeros. The amount from 20 lies wholly past the end, and its EE bytes are overwritten with
    // zeros.
    EXPECT_EQ(Bytes(g_tradeTacRecord.psamTradeSerial, g_tradeTacRecord.psamTradeSerial + 4),
              testframes::Hex("12130000"));
    EXPECT_EQ(Bytes(g_tradeTacRecord.amount, g_tradeTacRecord.amount + 4), testframes::Hex("00000000"));
}

}  // namespace
