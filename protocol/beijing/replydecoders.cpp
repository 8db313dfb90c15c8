// Display decoders of the replies B0 to B5 and the dispatcher.

#include <algorithm>
#include <cstddef>

#include "protocol/beijing/beijingprotocol.h"
#include "protocol/beijing/replies.h"
#include "protocol/kit/b0rows.h"
#include "protocol/kit/b4display.h"
#include "protocol/kit/b5display.h"
#include "protocol/kit/decodetext.h"
#include "protocol/kit/framedispatch.h"
#include "protocol/kit/framereader.h"
#include "protocol/kit/tacinputs.h"

namespace {

using kit::Field;

// The two terminal numbers are named by the cards they serve.
constexpr auto kB0Lines = kit::Relabelled(
    kit::Relabelled(kit::kB0TwoTerminals, kit::IndexOf(kit::kB0TwoTerminals, 6), "国标PSAM卡终端机编号："),
    kit::IndexOf(kit::kB0TwoTerminals, 12), "一卡通PSAM卡终端机编号：");

constexpr unsigned char kHeartbeat = 0x80;

constexpr auto kB3Lines = kit::Joined(kit::national::kReplyHead, kit::national::kB3Body);

// The display stops after the terminal number at this length, not at the
// parser's short form.
constexpr int kB5ShownTerminalOnlyLength = 19;

// The length of a frame that carries every TAC input of the rows: through
// the last of them, then BCC and end byte.
constexpr int LengthCarryingTacInputs(kit::Fields rows)
{
    size_t end = 0;
    for (const Field& row : rows) {
        if (row.tac != kit::Tac::None)
            end = std::max(end, row.offset + row.count);
    }
    return static_cast<int>(end) + 2;
}
constexpr int kB5TradeInputsLength = LengthCarryingTacInputs(beijing::kB5Rest);

constexpr kit::FrameDescriptor kFrames[] = {
    {0xB0, CBeiJingProtocol::DecodeB0}, {0xB2, CBeiJingProtocol::DecodeB2}, {0xB3, CBeiJingProtocol::DecodeB3},
    {0xB4, CBeiJingProtocol::DecodeB4}, {0xB5, CBeiJingProtocol::DecodeB5}, {0xC0, CBeiJingProtocol::DecodeC0},
    {0xC1, CBeiJingProtocol::DecodeC1}, {0xC2, CBeiJingProtocol::DecodeC2}, {0xC3, CBeiJingProtocol::DecodeC3},
    {0xC6, CBeiJingProtocol::DecodeC6}, {0xC7, CBeiJingProtocol::DecodeC7},
};

}  // namespace

void CBeiJingProtocol::DecodeFrame(std::string& text, const unsigned char* frame, int length)
{
    // B6 stays as it is: this variant has no B6.
    kit::DecodeByType(kFrames, text, frame, length);
}

void CBeiJingProtocol::DecodeB0(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText(text, frame, length).Heading(0xB0).Lines(kB0Lines);
}

void CBeiJingProtocol::DecodeB2(std::string& text, const unsigned char* frame, int length)
{
    const kit::FrameReader reader(frame, length);
    kit::DecodeText out(text, frame, length);
    out.Heading(0xB2).Lines(kit::national::kReplyHead);
    if (out.At(beijing::kB2.statusOffset) == kHeartbeat)
        out.Append("心跳帧\n");
    else if (reader.HasLength(beijing::kB2Length))
        out.Lines(beijing::kB2Body);
    else
        out.Append("数据与协议不符\n");
}

void CBeiJingProtocol::DecodeB3(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText(text, frame, length).Heading(0xB3).Lines(kB3Lines);
}

void CBeiJingProtocol::DecodeB4(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText out(text, frame, length);
    if (kit::ShowB4Head(out))
        out.Lines(beijing::kB4Card).Lines(beijing::kB4PlainPassStation);
}

void CBeiJingProtocol::DecodeB5(std::string& text, const unsigned char* frame, int length)
{
    if (!kit::ShowB5(text, frame, length, beijing::kB5Head, beijing::kB5Rest, kB5ShownTerminalOnlyLength))
        return;
    const kit::FrameReader reader(frame, length);
    // The 21-byte form shows the rest as it reads past its end, but its BCC,
    // end byte and zeros are no trade time, type or serial for the TAC check.
    if (reader.Length() >= reader.LengthOf(kB5TradeInputsLength))
        kit::StoreTacInputs(reader, beijing::kB5Rest);
}
