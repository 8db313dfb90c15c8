#pragma once

#include <span>
#include <string>

#include "protocol/kit/field.h"

namespace kit {

struct Reply;

// How a variant shows one frame type: a decoder of its own; a reply layout,
// shown by its length rule with kLengthMismatch (DecodeText::ReplyText); or
// (both null) the heading "帧类型: XX" and the lines of a table, whose rows
// with a TAC role go into g_tradeTacRecord as the frame is shown.
struct FrameDescriptor {
    unsigned char type;
    void (*decode)(std::string& text, const unsigned char* frame, int length) = nullptr;
    Fields lines = {};
    const Reply* reply = nullptr;
};

// How a table entry shows its frame, for a variant's own decoder that shows
// one table: the heading, the lines, and the rows with a TAC role stored.
void DecodeTable(std::string& text, const unsigned char* frame, int length, unsigned char type, Fields lines);

// A frame that may end after its head rows: the heading and the head rows,
// then the rest rows unless the frame has headOnlyLength. True when the rest
// was shown. Stores nothing.
bool DecodeHeadAndRest(std::string& text, const unsigned char* frame, int length, unsigned char type, Fields head,
                       Fields rest, int headOnlyLength);

// The entry of a reply shown by its layout.
constexpr FrameDescriptor ReplyEntry(unsigned char type, const Reply& reply)
{
    return {type, nullptr, {}, &reply};
}

// A variant's display dispatcher: the decode of the frame's type (read after
// the frame's own start bytes) from the list; BB and BC, which every lane
// variant shows alike, unless the list has them. The text stays as it is
// for a type the list does not know.
void DecodeByType(std::span<const FrameDescriptor> frames, std::string& text, const unsigned char* frame,
                  int length);

}  // namespace kit
