#pragma once

// Frames for the protocol tests: hex texts to bytes, received frames in
// serial form, numbered frames whose byte i holds i, and the "%.2x" texts a
// decoder prints for them.

#include <cctype>
#include <cstddef>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace testframes {

using Bytes = std::vector<unsigned char>;

// What a builder writes, as far as the length it reports, into a buffer
// whose bytes are all EE beforehand.
inline Bytes Build(const std::function<void(unsigned char*, int*)>& build)
{
    unsigned char out[1024];
    std::memset(out, 0xEE, sizeof out);
    int length = -1;
    build(out, &length);
    return Bytes(out, out + length);
}

// "c0 65 e6" or "c065e6" to bytes; blanks are skipped.
inline Bytes Hex(std::string_view text)
{
    Bytes bytes;
    int high = -1;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c)))
            continue;
        const int value = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10;
        if (high < 0) {
            high = value;
        } else {
            bytes.push_back(static_cast<unsigned char>(high * 16 + value));
            high = -1;
        }
    }
    return bytes;
}

inline Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A received frame in serial form: start bytes, RSCTL, the body from the
// type byte on, BCC and end byte.
inline Bytes Received(const Bytes& body, int startBytes = 2, unsigned char rsctl = 0x18)
{
    Bytes frame(static_cast<size_t>(startBytes), 0xFF);
    frame.push_back(rsctl);
    unsigned char bcc = rsctl;
    for (unsigned char b : body) {
        frame.push_back(b);
        bcc ^= b;
    }
    frame.push_back(bcc);
    frame.push_back(0xFF);
    return frame;
}

// A frame of length bytes whose byte i holds i (low 8 bits) from the byte
// after the type to the BCC, so a record shows where each field came from:
// with two start bytes from offset 4 on, with one from offset 3 on.
inline Bytes Numbered(unsigned char type, int length, int startBytes = 2)
{
    Bytes frame(static_cast<size_t>(length), 0);
    for (int i = 0; i < startBytes; ++i)
        frame[static_cast<size_t>(i)] = 0xFF;
    frame[static_cast<size_t>(startBytes)] = 0x18;
    frame[static_cast<size_t>(startBytes + 1)] = type;
    for (int i = startBytes + 2; i < length - 2; ++i)
        frame[static_cast<size_t>(i)] = static_cast<unsigned char>(i & 0xFF);
    frame[static_cast<size_t>(length - 2)] = 0x00;
    frame[static_cast<size_t>(length - 1)] = 0xFF;
    return frame;
}

inline Bytes NumberedOneStart(unsigned char type, int length)
{
    return Numbered(type, length, 1);
}

// A one-start-byte frame as the TCP link logs what it sends: FF FF before
// RSCTL.
inline Bytes WithTwoStartBytes(Bytes frame)
{
    frame.insert(frame.begin(), 0xFF);
    return frame;
}

inline Bytes WithByte(Bytes frame, size_t offset, unsigned char value)
{
    frame[offset] = value;
    return frame;
}

// The first length bytes of a frame, as a link cut short delivers them.
inline Bytes Cut(const Bytes& frame, size_t length)
{
    return Bytes(frame.begin(), frame.begin() + static_cast<std::ptrdiff_t>(length));
}

// " " joined "%.2x " of count bytes from first on, counting up.
inline std::string HexRun(int first, int count)
{
    static const char* digits = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < count; ++i) {
        const int v = (first + i) & 0xFF;
        text += digits[v >> 4];
        text += digits[v & 15];
        text += ' ';
    }
    return text;
}

inline std::string Zeros(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "00 ";
    return text;
}

// One byte as a single-byte field prints it: "%.2x", no blank.
inline std::string Byte(int value)
{
    static const char* digits = "0123456789abcdef";
    return {digits[(value >> 4) & 15], digits[value & 15]};
}

// The lines of the 36-byte pass-station body of a numbered frame whose body
// starts at offset b.
inline std::string PassStationLines(int b)
{
    return "入口收费路网号:" + HexRun(b, 2) + "\n入口收费站号:" + HexRun(b + 2, 2) + "\n入口收费车道号:" + Byte(b + 4) +
           "\n入口时间:" + HexRun(b + 5, 4) + "\n车型:" + Byte(b + 9) + "\n流通状态:" + Byte(b + 10) +
           "\n标识站:" + HexRun(b + 11, 9) + "\n收费员工号:" + HexRun(b + 20, 3) + "\n入口班次:" + Byte(b + 23) +
           "\n车牌号码:" + HexRun(b + 24, 12) + "\n";
}

using Decoder = void (*)(std::string&, const unsigned char*, int);

// A decoder replaces the text it is given: start from something else.
inline std::string Decode(Decoder decoder, const Bytes& frame)
{
    std::string text = "previous text";
    decoder(text, frame.data(), static_cast<int>(frame.size()));
    return text;
}

}  // namespace testframes
