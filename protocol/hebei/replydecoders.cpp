// Display decoders of the replies B0 to B7, in the layouts the parsers read,
// and the dispatcher.

#include <cstddef>

#include "protocol/hebei/hebeiprotocol.h"
#include "protocol/hebei/replies.h"
#include "protocol/kit/b5display.h"
#include "protocol/kit/b7reply.h"
#include "protocol/kit/decodetext.h"
#include "protocol/kit/framedispatch.h"
#include "protocol/kit/framereader.h"

namespace {

using kit::Fields;

// A B7 with an error status ends after it.
constexpr size_t kStatus = 8;
using kit::kLengthMismatch;

// The frame type picks the row, and one table serves both the B replies and the C frames. A
// decoder missing here is not reached through DecodeFrame.
constexpr kit::FrameDescriptor kFrames[] = {
    {0xB0, CHeBeiProtocol::DecodeB0}, {0xB2, CHeBeiProtocol::DecodeB2}, {0xB3, CHeBeiProtocol::DecodeB3},
    {0xB4, CHeBeiProtocol::DecodeB4}, {0xB5, CHeBeiProtocol::DecodeB5}, {0xB6, CHeBeiProtocol::DecodeB6},
    {0xB7, CHeBeiProtocol::DecodeB7}, {0xC0, CHeBeiProtocol::DecodeC0}, {0xC1, CHeBeiProtocol::DecodeC1},
    {0xC2, CHeBeiProtocol::DecodeC2}, {0xC3, CHeBeiProtocol::DecodeC3}, {0xC6, CHeBeiProtocol::DecodeC6},
    {0xC7, CHeBeiProtocol::DecodeC7},
};

}  // namespace

void CHeBeiProtocol::DecodeFrame(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeByType(kFrames, text, frame, length);
}

void CHeBeiProtocol::DecodeB0(std::string& text, const unsigned char* frame, int length)
{
    // The length is tested before anything is shown: a B0 that fails the 25-byte check gets only
    // the mismatch text, without heading or fields.
    kit::DecodeText out(text, frame, length);
    if (kit::FrameReader(frame, length).HasLength(hebei::kB0Length))
        out.Heading(0xB0).Lines(hebei::kB0);
    else
        out.Append("帧类型: B0长度与协议不符\n");
}

void CHeBeiProtocol::DecodeB2(std::string& text, const unsigned char* frame, int length)
{
    // The whole layout is handed over, not just its rows, because it also carries the two lengths
    // a B2 may have, 38 bytes and the 11-byte short form.
    kit::DecodeText(text, frame, length).ReplyText(0xB2, hebei::kB2, "数据与协议不符\n");
}

void CHeBeiProtocol::DecodeB3(std::string& text, const unsigned char* frame, int length)
{
    // Neither status nor length is tested here, so the body rows are asked for even after an error
    // status; B3 has no short form in this variant. B4 and B6 are shown the same way.
    kit::DecodeText(text, frame, length).Heading(0xB3).Lines(hebei::kB3.head).Lines(hebei::kB3.body);
}

void CHeBeiProtocol::DecodeB4(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText(text, frame, length).Heading(0xB4).Lines(hebei::kB4.head).Lines(hebei::kB4.body);
}

void CHeBeiProtocol::DecodeB5(std::string& text, const unsigned char* frame, int length)
{
    // The short length, 21, comes from the layout ParseB5 uses, so display and parser agree on
    // where a short B5 ends.
    kit::DecodeB5(text, frame, length, hebei::kB5Head, hebei::kB5Rest, hebei::kB5.shortLength);
}

void CHeBeiProtocol::DecodeB6(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText(text, frame, length).Heading(0xB6).Lines(hebei::kB6.head).Lines(hebei::kB6.body);
}

void CHeBeiProtocol::DecodeB7(std::string& text, const unsigned char* frame, int length)
{
    const kit::FrameReader reader(frame, length);
    kit::DecodeText out(text, frame, length);
    // kB7Count is the index of the count row, so first() yields just the rows ahead of it. An
    // error reply has no count, which is why that row waits until the status is known.
    out.Heading(0xB7).Lines(Fields(hebei::kB7Head).first(kit::kB7Count));
    if (out.At(kStatus) != 0x00) {
        // The error form is held to its own length, and the return keeps the record loop away from
        // a frame without records.
        if (!reader.HasLength(kit::kB7ShortLength))
            out.Append(kLengthMismatch);
        return;
    }
    out.Line(hebei::kB7Head[kit::kB7Count]).Records(kit::kB7Records, kLengthMismatch);
}
