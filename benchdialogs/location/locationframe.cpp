/*
 * Turns the raw bytes of a location frame into numbers and blocks, and offers the spread and hex
 * text made from them. ParseLocationFrame walks the frame front to back, because each length field
 * decides where the next one lies. It records how far it got in the check field instead of
 * failing, so a caller must look at that before using the values. Nothing here keeps state between
 * calls.
 */
#include "locationframe.h"

#include <cmath>
#include <cstdio>

#include "protocol/kit/framereader.h"

namespace {

// Frames shorter than this carry no values worth showing.
constexpr int kLeastLocationFrame = 10;

std::vector<unsigned char> Bytes(const kit::FrameReader& reader, size_t offset, int count)
{
    std::vector<unsigned char> bytes(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        bytes[static_cast<size_t>(i)] = reader[offset + static_cast<size_t>(i)];
    return bytes;
}

std::vector<int> Samples(const std::vector<unsigned char>& bytes)
{
    // Two bytes make one sample, high byte first: 01 02 gives 258. A last odd byte would be left
    // out.
    std::vector<int> samples;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        samples.push_back(bytes[i] << 8 | bytes[i + 1]);
    return samples;
}

}  // namespace

LocationFrame ParseLocationFrame(const unsigned char* frame, int length)
{
    LocationFrame parsed;
    if (frame == nullptr || length < kLeastLocationFrame)
        return parsed;
    const kit::FrameReader reader(frame, length);

    // The frame gives lengths in bytes, two per sample, so a length of 16 means 8 samples; an odd
    // length is rounded down.
    parsed.horizontalCount = static_cast<int>(reader.BigEndian(5, 2) / 2);
    const size_t nh = static_cast<size_t>(parsed.horizontalCount);
    parsed.verticalCount = static_cast<int>(reader.BigEndian(7 + 2 * nh, 2) / 2);
    // Tested before anything is copied, since a 16-bit length can announce up to 32767 samples.
    // Exactly 512 still passes.
    if (parsed.horizontalCount > kLocationMaxSamples || parsed.verticalCount > kLocationMaxSamples) {
        parsed.check = LocationFrameCheck::SamplesOverflow;
        return parsed;
    }
    const size_t nv = static_cast<size_t>(parsed.verticalCount);
    const size_t b = 2 * nh + 2 * nv;

    parsed.horizontalBytes = Bytes(reader, 7, parsed.horizontalCount * 2);
    parsed.verticalBytes = Bytes(reader, 9 + 2 * nh, parsed.verticalCount * 2);
    parsed.horizontalSamples = Samples(parsed.horizontalBytes);
    parsed.verticalSamples = Samples(parsed.verticalBytes);
    parsed.horizontalMean = static_cast<int32_t>(reader.BigEndian(9 + b, 4));
    parsed.verticalMean = static_cast<int32_t>(reader.BigEndian(13 + b, 4));

    parsed.hasPosition = false;
    for (size_t i = 0; i < 6; ++i)
        parsed.hasPosition = parsed.hasPosition || reader[17 + b + i] != 0xFF;
    // The cast to 16 bits brings back the sign: FF 9C is -100, not 65436. Six FF bytes give -1 for
    // both x and y, which is why hasPosition has to be asked first.
    parsed.x = static_cast<int16_t>(reader.BigEndian(17 + b, 2));
    parsed.y = static_cast<int16_t>(reader.BigEndian(19 + b, 2));
    // The ID is read from the place where the DBF_DSRC block starts, so a block of four bytes or
    // more holds it too.
    for (size_t i = 0; i < 4; ++i)
        parsed.beaconId[i] = reader[26 + b + i];

    parsed.dbfLength = static_cast<int>(reader.BigEndian(24 + b, 2));
    parsed.check = LocationFrameCheck::Good;
    if (parsed.dbfLength > kLocationMaxBlock) {
        parsed.check = LocationFrameCheck::DbfTooLong;
    } else {
        const size_t ld = static_cast<size_t>(parsed.dbfLength);
        parsed.dbfBlock = Bytes(reader, 26 + b, parsed.dbfLength);
        parsed.dsrc524Length = static_cast<int>(reader.BigEndian(26 + b + ld, 2));
        if (parsed.dsrc524Length > kLocationMaxBlock)
            parsed.check = LocationFrameCheck::Dsrc524TooLong;
        else
            parsed.dsrc524Block = Bytes(reader, 28 + b + ld, parsed.dsrc524Length);
    }
    // Comes last because it covers every read above, and it overrides Good and both too-long
    // results.
    if (reader.WentShort())
        parsed.check = LocationFrameCheck::Truncated;
    return parsed;
}

// Samples 0 and 2048 have mean 1024 and root 1024, which the scaling turns into about 31.64.
std::optional<double> SampleSpread(const std::vector<int>& samples)
{
    if (samples.empty())
        return std::nullopt;
    long long sum = 0;
    for (const int sample : samples)
        sum += sample;
    const float count = static_cast<float>(samples.size());
    // The mean and the differences in single precision, their squares summed
    // in double, so the spreads match those of earlier test logs.
    const float mean = static_cast<float>(sum) / count;
    double squares = 0.0;
    for (const int sample : samples) {
        const float difference = static_cast<float>(sample) - mean;
        squares += static_cast<double>(difference) * static_cast<double>(difference);
    }
    // The root comes before the scaling.
    return std::sqrt(squares / samples.size()) * 360.0 * 360.0 / 2048.0 / 2048.0;
}

std::string ByteDumpText(const std::vector<unsigned char>& bytes)
{
    std::string text;
    // Two hex digits, the space and the closing null fill the four chars exactly; a longer format
    // would be cut.
    char part[4];
    for (const unsigned char byte : bytes) {
        std::snprintf(part, sizeof part, "%2.2x ", byte);
        text += part;
    }
    return text + "\n";
}
