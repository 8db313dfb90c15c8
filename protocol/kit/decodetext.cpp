/*
 * Turns one frame into readable text, appended piece by piece to the caller's string. That string
 * is held by reference and emptied on construction, so it must outlive the DecodeText. ReplyText
 * drives the usual path: heading, head rows, length check, then body rows, with each row going
 * through Line, which picks the print form. Most steps return the object so that calls can be
 * chained.
 */
#include "decodetext.h"

#include <cstdint>
#include <cstdio>

#include "platform/textcodec.h"

namespace kit {
namespace {

// One byte as two hex digits, with a blank after them when spaced: the
// text of "%.2x " (or "%02X " in upper case) without a call to the
// formatter, since a decode prints a byte at a time on the logging thread.
void AppendHexByte(std::string& text, unsigned char value, bool upper, bool spaced)
{
    static constexpr char kLower[] = "0123456789abcdef";
    static constexpr char kUpper[] = "0123456789ABCDEF";
    const char* digits = upper ? kUpper : kLower;
    // For A5 in lower case the high nibble 10 gives 'a' and the low nibble gives '5'. The blank is
    // always placed third, so appending two characters instead of three leaves it out.
    const char hex[3] = {digits[value >> 4], digits[value & 0x0F], ' '};
    text.append(hex, spaced ? 3 : 2);
}

void AppendFormatted(std::string& text, const char* format, int value)
{
    char buffer[16];
    // snprintf returns the length the whole text would need, which can exceed the buffer; the
    // append is therefore capped at 15 characters, the most that fit ahead of the terminator.
    const int n = std::snprintf(buffer, sizeof buffer, format, value);
    if (n > 0)
        text.append(buffer, static_cast<size_t>(n) < sizeof buffer ? static_cast<size_t>(n) : sizeof buffer - 1);
}

}  // namespace

DecodeText::DecodeText(std::string& text, const unsigned char* frame, int length)
    : text_(text), frame_(frame, length)
{
    text_.clear();
}

unsigned long DecodeText::BigEndian(size_t offset, size_t count) const
{
    return frame_.BigEndian(offset, count);
}

DecodeText& DecodeText::Append(std::string_view text)
{
    text_.append(text);
    return *this;
}

DecodeText& DecodeText::HexRun(size_t offset, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        AppendHexByte(text_, At(offset + i), false, true);
    return *this;
}

DecodeText& DecodeText::AmountValue(size_t offset, bool yuan)
{
    char buffer[48];
    // The bytes 00 00 04 D2 are 1234 fen and print as 12.34. A double holds every 4-byte value
    // exactly.
    const double value = static_cast<double>(BigEndian(offset, 4)) / 100.0;
    const int n = std::snprintf(buffer, sizeof buffer, yuan ? " (%.2f元)" : " (%.2f)", value);
    if (n > 0)
        text_.append(buffer, static_cast<size_t>(n) < sizeof buffer ? static_cast<size_t>(n) : sizeof buffer - 1);
    return *this;
}

DecodeText& DecodeText::Line(const Field& line, size_t base)
{
    if (!line.label)
        return *this;
    const size_t offset = base + line.offset;
    text_.append(line.label);
    switch (line.print) {
    case Print::Heading:
        // Returns ahead of the line end added below, so a heading's label must bring its own.
        return *this;
    case Print::Byte:
        AppendHexByte(text_, At(offset), false, false);
        break;
    case Print::Bytes:
        HexRun(offset, line.count);
        break;
    case Print::ByteUpper:
        AppendHexByte(text_, At(offset), true, true);
        break;
    case Print::ByteSpaced:
        AppendHexByte(text_, At(offset), false, true);
        break;
    case Print::Decimal:
        AppendFormatted(text_, "%d", At(offset));
        break;
    case Print::Amount:
    case Print::AmountPlain:
        HexRun(offset, line.count);
        // The amount is read from four bytes whatever line.count says; the count governs the hex
        // run alone.
        AmountValue(offset, line.print == Print::Amount);
        break;
    }
    text_.push_back('\n');
    return *this;
}

DecodeText& DecodeText::Lines(Fields lines, size_t base)
{
    for (const Field& line : lines)
        Line(line, base);
    return *this;
}

DecodeText& DecodeText::Heading(unsigned char type)
{
    char heading[32];
    const int n = std::snprintf(heading, sizeof heading, "帧类型: %02X\n", type);
    if (n > 0)
        text_.append(heading, static_cast<size_t>(n));
    return *this;
}

std::string DecodeText::TextUntilZero(size_t offset) const
{
    std::string raw;
    const FrameView& bytes = frame_.Raw();
    // Raw() is indexed without the reader's shift for start bytes, so it is applied here: with one
    // start byte, offset 10 becomes position 9. The sum is signed because offset 0 would give -1,
    // which the loop raises to 0.
    const int64_t start = static_cast<int64_t>(offset) + frame_.StartBytes() - 2;
    for (int64_t position = start < 0 ? 0 : start; position < frame_.Length(); ++position) {
        const unsigned char byte = bytes[static_cast<size_t>(position)];
        if (byte == 0)
            break;
        raw.push_back(static_cast<char>(byte));
    }
    // Converted as one run, since a GBK character can span two bytes and would break if converted
    // bytewise.
    return platform::ToUtf8(raw);
}

DecodeText& DecodeText::TextLine(std::string_view label, size_t offset, std::string_view suffix)
{
    text_.append(label);
    text_.append(TextUntilZero(offset));
    text_.append(suffix);
    return *this;
}

bool DecodeText::ReplyLengthFits(size_t statusOffset, int shortLength, int fullLength, std::string_view message)
{
    // With status 01 and a frame of the short length, this fits and adds no message, yet the
    // result below is still false because there is no body to print.
    const bool fits = frame_.HasLength(At(statusOffset) != 0 ? shortLength : fullLength);
    if (!fits)
        text_.append(message);
    return At(statusOffset) == 0 && fits;
}

DecodeText& DecodeText::Records(const RecordList& list, std::string_view message)
{
    // The count is a single byte, so at most 255. With 12 bytes besides the records, a record size
    // of 43 and a count of 2, the frame must be 12 + 86 = 98 bytes long.
    const size_t count = At(list.countOffset);
    if (!frame_.HasLength(list.lengthWithoutRecords + static_cast<int>(list.recordSize * count)))
        return Append(message);
    for (size_t i = 0; i < count; ++i)
        HexRun(list.firstRecord + list.recordSize * i, list.recordSize).Append("\n");
    return *this;
}

DecodeText& DecodeText::ReplyText(unsigned char type, const Reply& reply, std::string_view message)
{
    Heading(type).Lines(reply.head);
    if (ReplyLengthFits(reply.statusOffset, reply.shortLength, reply.length, message))
        Lines(reply.body);
    return *this;
}

}  // namespace kit
