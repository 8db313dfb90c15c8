#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "protocol/kit/field.h"
#include "protocol/kit/fieldcopy.h"
#include "protocol/kit/framereader.h"
#include "protocol/kit/recordlist.h"

namespace kit {

// What a reply decoder adds when the length is not the one its layout asks
// for.
inline constexpr std::string_view kLengthMismatch = "数据长度与协议不符\n";

// Writes a decode text for one frame. It replaces the caller's text and
// reads the frame through a FrameReader: offsets count for two start bytes
// whatever the frame carries, and fixed offsets past the received length
// read 00 whatever the length says.
class DecodeText {
public:
    // Offsets follow the frame's own start bytes.
    DecodeText(std::string& text, const unsigned char* frame, int length);

    int Length() const { return frame_.Length(); }
    unsigned char At(size_t offset) const { return frame_[offset]; }
    // The big-endian value of count bytes (at most 4) at offset.
    unsigned long BigEndian(size_t offset, size_t count) const;

    DecodeText& Append(std::string_view text);
    // "%.2x " for each of count bytes from offset, without label or line end.
    DecodeText& HexRun(size_t offset, size_t count);
    // " (%.2f元)" or, plain, " (%.2f)" of the 4-byte big-endian fen at offset.
    DecodeText& AmountValue(size_t offset, bool yuan = true);

    DecodeText& Line(const Field& line, size_t base = 0);
    // Lines of a table; base is added to each offset (a sub-layout at b).
    // Rows without a label are not printed.
    DecodeText& Lines(Fields lines, size_t base = 0);
    // "帧类型: XX\n".
    DecodeText& Heading(unsigned char type);

    // The text from offset up to its first 00 byte, ending at the latest at
    // the frame's end; GBK bytes come out as UTF-8.
    std::string TextUntilZero(size_t offset) const;
    // label, that text, then suffix.
    DecodeText& TextLine(std::string_view label, size_t offset, std::string_view suffix = "\n");

    // The length rule of the reply decoders, after the status line: with a
    // non-zero status the text ends, and gets message unless the frame has
    // the short length; with status 00 a length other than the full one adds
    // message and ends the text. True when the decoder goes on.
    bool ReplyLengthFits(size_t statusOffset, int shortLength, int fullLength, std::string_view message);

    // The records of a counted list, one line of hex each, when the length is
    // the one the count makes; otherwise message and no record, so that the
    // count from the RSU never leads the text past the frame.
    DecodeText& Records(const RecordList& list, std::string_view message);

    // A reply decoded by its layout: the heading, the head rows, then the
    // body rows when the length rule above lets the decoder go on.
    DecodeText& ReplyText(unsigned char type, const Reply& reply, std::string_view message);

private:
    std::string& text_;
    FrameReader frame_;
};

}  // namespace kit
