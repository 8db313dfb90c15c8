// The 天津 dispatcher and its own B5 display; every other frame shows as
// 北京 or the national variant shows it.

#include "protocol/beijing/replies.h"
#include "protocol/kit/b5display.h"
#include "protocol/kit/framedispatch.h"
#include "protocol/kit/framereader.h"
#include "protocol/kit/tacinputs.h"
#include "protocol/tianjin/tianjinprotocol.h"

namespace {

// Whether a row lies wholly in the frame's data, before its BCC and end byte.
bool InData(const kit::FrameReader& reader, const kit::Field& field)
{
    return reader.LengthOf(static_cast<int>(field.offset + field.count) + 2) <= reader.Length();
}

constexpr kit::FrameDescriptor kFrames[] = {
    {0xB0, CTianJinProtocol::DecodeB0}, {0xB2, CTianJinProtocol::DecodeB2}, {0xB3, CTianJinProtocol::DecodeB3},
    {0xB4, CTianJinProtocol::DecodeB4}, {0xB5, CTianJinProtocol::DecodeB5}, {0xC0, CTianJinProtocol::DecodeC0},
    {0xC1, CTianJinProtocol::DecodeC1}, {0xC2, CTianJinProtocol::DecodeC2}, {0xC3, CTianJinProtocol::DecodeC3},
    {0xC6, CTianJinProtocol::DecodeC6}, {0xC7, CTianJinProtocol::DecodeC7},
};

}  // namespace

void CTianJinProtocol::DecodeFrame(std::string& text, const unsigned char* frame, int length)
{
    // B6 to B9 stay as they are: this variant has none of them.
    kit::DecodeByType(kFrames, text, frame, length);
}

void CTianJinProtocol::DecodeB5(std::string& text, const unsigned char* frame, int length)
{
    if (!kit::ShowB5(text, frame, length, beijing::kB5Head, beijing::kB5Rest, beijing::kB5TerminalOnlyLength))
        return;
    const kit::FrameReader reader(frame, length);
    // A frame cut before a field shows the check byte, the end byte or zeros
    // there, which are no trade time, type or serial for the TAC check: each
    // is stored only from the frame's data.
    for (const kit::Field& field : beijing::kB5Rest) {
        if (InData(reader, field))
            kit::StoreTacInputs(reader, kit::Fields(&field, 1));
    }
}
