#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "airmon/airframelist.h"
#include "platform/bytehelpers.h"

namespace airtest {

using Bytes = std::vector<unsigned char>;

// Bytes from a text of hex pairs separated by blanks.
inline Bytes Hex(const std::string& text)
{
    Bytes bytes;
    for (size_t i = 0; i < text.size(); i += 3) {
        unsigned char byte = 0;
        HexPairToByte(&byte, text.c_str() + i);
        bytes.push_back(byte);
    }
    return bytes;
}

// A listen frame as the listen device sends it: FF, the escaped content,
// FF. The content: direction, time stamp, air frame, check bytes, channel
// mark and one more byte.
inline Bytes ListenFrame(unsigned char direction, uint32_t stamp, const Bytes& air, unsigned char channelMark = 0x00,
                         Bytes check = {0x12, 0x34})
{
    Bytes content = {direction, static_cast<unsigned char>(stamp >> 24), static_cast<unsigned char>(stamp >> 16),
                     static_cast<unsigned char>(stamp >> 8), static_cast<unsigned char>(stamp)};
    content.insert(content.end(), air.begin(), air.end());
    content.insert(content.end(), check.begin(), check.end());
    content.push_back(channelMark);
    content.push_back(0x00);
    Bytes wire = {0xFF};
    for (unsigned char byte : content) {
        if (byte == 0xFF || byte == 0xFE) {
            wire.push_back(0xFE);
            wire.push_back(byte == 0xFF ? 0x01 : 0x00);
        } else {
            wire.push_back(byte);
        }
    }
    wire.push_back(0xFF);
    return wire;
}

struct Line {
    std::string text;
    airmon::AirLineColour colour;
    bool operator==(const Line&) const = default;
    friend void PrintTo(const Line& line, std::ostream* out)
    {
        *out << '"' << line.text << "\" colour " << static_cast<int>(line.colour);
    }
};

// The air list as a plain vector.
class VectorAirList : public airmon::AirFrameList {
public:
    int GetCount() const override { return static_cast<int>(lines.size()); }
    std::string GetText(int row) const override { return lines.at(static_cast<size_t>(row)).text; }
    void ResetContent() override { lines.clear(); }
    void AddItem(const std::string& text, airmon::AirLineColour colour) override { lines.push_back({text, colour}); }

    std::vector<Line> lines;
};

inline std::string Blanks(size_t count) { return std::string(count, ' '); }

}  // namespace airtest
