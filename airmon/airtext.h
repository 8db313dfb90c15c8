#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace airmon {

// Writes the 8 characters '0'/'1' of value, bit 7 first, into buffer[0..7];
// no terminator.
void ByteToBitString(unsigned char value, char* buffer);

// The text an air-frame decoder builds: labels followed directly by their
// values, bytes as two lower-case hex digits, bits as '0'/'1' characters.
class AirText {
public:
    AirText& Text(std::string_view text)
    {
        text_ += text;
        return *this;
    }
    // "%2.2x"
    AirText& Hex(unsigned char value);
    // "%2.2x ": the byte and one blank.
    AirText& HexSpaced(unsigned char value);
    // count bytes from first, each "%2.2x ".
    AirText& HexSpaced(const unsigned char* bytes, size_t count);
    // Bits high down to low of value, most significant first.
    AirText& Bits(unsigned char value, int high, int low);
    // "%d"
    AirText& Decimal(int value)
    {
        text_ += std::to_string(value);
        return *this;
    }
    AirText& End() { return Text("\n"); }

    // The lines a decoder adds where a frame carries more than its record
    // keeps.
    AirText& BytesNotShown(size_t count);
    AirText& ApdusNotShown(int count);

    const std::string& str() const { return text_; }

private:
    std::string text_;
};

}  // namespace airmon
