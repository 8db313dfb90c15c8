/*
 * Appends bytes, bit ranges and overflow notices to one growing string; the appending methods
 * return the object itself, so a decoder chains its calls and takes the result from str() at the
 * end.
 */
#include "airtext.h"

namespace airmon {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

}  // namespace

void ByteToBitString(unsigned char value, char* buffer)
{
    for (int i = 0; i < 8; ++i)
        buffer[i] = (value >> (7 - i)) & 1 ? '1' : '0';
}

AirText& AirText::Hex(unsigned char value)
{
    text_ += kHexDigits[value >> 4];
    text_ += kHexDigits[value & 0x0F];
    return *this;
}

AirText& AirText::HexSpaced(unsigned char value)
{
    Hex(value);
    text_ += ' ';
    return *this;
}

AirText& AirText::HexSpaced(const unsigned char* bytes, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        HexSpaced(bytes[i]);
    return *this;
}

AirText& AirText::Bits(unsigned char value, int high, int low)
{
    char bits[10] = {};
    ByteToBitString(value, bits);
    // Character 0 holds bit 7, so a bit stands at 7 minus its number: 0x94 with high 7 and low 4
    // appends 1001.
    for (int bit = high; bit >= low; --bit)
        text_ += bits[7 - bit];
    return *this;
}

AirText& AirText::BytesNotShown(size_t count)
{
    return Text("另有").Decimal(static_cast<int>(count)).Text("字节超出记录容量，未显示\n");
}

AirText& AirText::ApdusNotShown(int count)
{
    return Text("另有").Decimal(count).Text("条指令超出记录容量，未显示\n");
}

}  // namespace airmon
