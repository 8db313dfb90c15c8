/*
 * Builds location frames byte by byte for the tests. A ScriptedLocationFrame holds the field
 * values, LocationBody lays them out in wire order, and AsReceived adds the start bytes, control
 * byte, checksum and end byte. Overridden lengths change only the declared number, never the data,
 * which is how a test gets a frame that contradicts itself.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace locationtest {

using Bytes = std::vector<unsigned char>;

// A location frame as the controller sends it; the declared lengths follow
// the data unless a case overrides them.
struct ScriptedLocationFrame {
    std::vector<uint16_t> horizontal;
    std::vector<uint16_t> vertical;
    int32_t horizontalMean = 0;
    int32_t verticalMean = 0;
    // In hundredths, x first. An empty optional stands for a frame without a valid position.
    std::optional<std::pair<int16_t, int16_t>> position = std::pair<int16_t, int16_t>{150, 320};
    Bytes dbf = {0x11, 0x22, 0x33, 0x44, 0x55};
    Bytes dsrc524 = {0xA1, 0xA2};
    // Declared lengths in bytes, not samples: l1 = 1026 claims 513 samples.
    std::optional<int> l1, l2, ld, l5;
};

// Only the low count bytes go out, highest first: 1026 with a count of 2 gives 04 02. Negative
// values keep their two's complement form, so -250 gives FF 06.
inline void PutBigEndian(Bytes& bytes, uint32_t value, int count)
{
    for (int i = count - 1; i >= 0; --i)
        bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// The body, type byte first.
inline Bytes LocationBody(const ScriptedLocationFrame& scripted)
{
    Bytes body = {0x81, 0x00};
    PutBigEndian(body, static_cast<uint32_t>(scripted.l1.value_or(static_cast<int>(scripted.horizontal.size() * 2))), 2);
    for (const uint16_t sample : scripted.horizontal)
        PutBigEndian(body, sample, 2);
    PutBigEndian(body, static_cast<uint32_t>(scripted.l2.value_or(static_cast<int>(scripted.vertical.size() * 2))), 2);
    for (const uint16_t sample : scripted.vertical)
        PutBigEndian(body, sample, 2);
    PutBigEndian(body, static_cast<uint32_t>(scripted.horizontalMean), 4);
    PutBigEndian(body, static_cast<uint32_t>(scripted.verticalMean), 4);
    if (scripted.position) {
        PutBigEndian(body, static_cast<uint16_t>(scripted.position->first), 2);
        PutBigEndian(body, static_cast<uint16_t>(scripted.position->second), 2);
        PutBigEndian(body, 0, 2);
    } else {
        // As long as the three fields of the other branch, so the fields behind it keep their
        // offsets.
        body.insert(body.end(), 6, 0xFF);
    }
    body.push_back(0x00);
    PutBigEndian(body, static_cast<uint32_t>(scripted.ld.value_or(static_cast<int>(scripted.dbf.size()))), 2);
    body.insert(body.end(), scripted.dbf.begin(), scripted.dbf.end());
    PutBigEndian(body, static_cast<uint32_t>(scripted.l5.value_or(static_cast<int>(scripted.dsrc524.size()))), 2);
    body.insert(body.end(), scripted.dsrc524.begin(), scripted.dsrc524.end());
    return body;
}

// The body as RecvFrame delivers it: FF FF, RSCTL, body, BCC, FF.
inline Bytes AsReceived(const Bytes& body)
{
    Bytes frame = {0xFF, 0xFF, 0x80};
    // The checksum starts with the control byte and covers the body; the two start bytes stay out
    // of it.
    unsigned char bcc = 0x80;
    for (const unsigned char byte : body)
        bcc ^= byte;
    frame.insert(frame.end(), body.begin(), body.end());
    frame.push_back(bcc);
    frame.push_back(0xFF);
    return frame;
}

}  // namespace locationtest
