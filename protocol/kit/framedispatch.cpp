/*
 * Chooses how a received frame is shown from its type byte. The caller's list is searched before
 * the shared one, so a variant's own entry for BB or BC wins, and the entry found leads to a
 * decoder, a reply layout or a table. DecodeTable also serves callers directly, and only it passes
 * the frame on to StoreTacInputs here.
 */
#include "framedispatch.h"

#include "protocol/kit/decodetext.h"
#include "protocol/kit/framereader.h"
#include "protocol/kit/tacinputs.h"
#include "protocol/shareddecoders.h"

namespace kit {
namespace {

constexpr size_t kTypeOffset = 3;

constexpr FrameDescriptor kShared[] = {
    {0xBB, &DecodeBB},
    {0xBC, &DecodeBC},
};

const FrameDescriptor* Find(std::span<const FrameDescriptor> frames, unsigned char type)
{
    for (const FrameDescriptor& entry : frames) {
        if (entry.type == type)
            return &entry;
    }
    return nullptr;
}

}  // namespace

void DecodeByType(std::span<const FrameDescriptor> frames, std::string& text, const unsigned char* frame, int length)
{
    const FrameReader reader(frame, length);
    // A frame too short to hold a type reads as type 0 here. With one start byte the type comes
    // from raw byte 2.
    const unsigned char type = reader[kTypeOffset];
    const FrameDescriptor* entry = Find(frames, type);
    if (!entry)
        entry = Find(kShared, type);
    if (!entry)
        return;
    // The order matters when an entry sets several members: decode wins over reply, and reply over
    // lines.
    if (entry->decode) {
        entry->decode(text, frame, length);
        return;
    }
    if (entry->reply) {
        DecodeText(text, frame, length).ReplyText(type, *entry->reply, kLengthMismatch);
        return;
    }
    DecodeTable(text, frame, length, type, entry->lines);
}

void DecodeTable(std::string& text, const unsigned char* frame, int length, unsigned char type, Fields lines)
{
    DecodeText(text, frame, length).Heading(type).Lines(lines);
    StoreTacInputs(FrameReader(frame, length), lines);
}

bool DecodeHeadAndRest(std::string& text, const unsigned char* frame, int length, unsigned char type, Fields head,
                       Fields rest, int headOnlyLength)
{
    DecodeText out(text, frame, length);
    out.Heading(type).Lines(head);
    // Only the exact length stops here: with headOnlyLength 15, a frame with one start byte stops
    // at 14 bytes, and any other length goes on to the rest rows.
    if (FrameReader(frame, length).HasLength(headOnlyLength))
        return false;
    out.Lines(rest);
    return true;
}

}  // namespace kit
