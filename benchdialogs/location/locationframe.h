#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The controller's location frame (type 0x81) as RecvFrame delivers it, read
// by positions counted for two start bytes. With NH and NV the sample counts
// and B = 2·NH + 2·NV: L1 at 5, the horizontal samples at 7, L2 at 7 + 2·NH,
// the vertical samples at 9 + 2·NH, the mean angles at 9 + B and 13 + B, the
// position at 17 + B, LD at 24 + B, the DBF_DSRC block at 26 + B, L5 and the
// 524_DSRC block behind it.

inline constexpr unsigned char kLocationFrameType = 0x81;
// The working entries of each sample series, and the most a data block may
// carry.
inline constexpr int kLocationMaxSamples = 512;
inline constexpr int kLocationMaxBlock = 512;

enum class LocationFrameCheck {
    Good,
    TooShort,          // under 10 bytes: ignored
    SamplesOverflow,   // a sample count past its 512 working entries: dropped
    Truncated,         // a field lies past the received bytes: dropped
    DbfTooLong,        // LD above 512: the values shown, the blocks not
    Dsrc524TooLong,    // L5 above 512: the DBF_DSRC block shown, no more
};

struct LocationFrame {
    LocationFrameCheck check = LocationFrameCheck::TooShort;
    int horizontalCount = 0;  // NH
    int verticalCount = 0;    // NV
    std::vector<unsigned char> horizontalBytes;
    std::vector<unsigned char> verticalBytes;
    std::vector<int> horizontalSamples;
    std::vector<int> verticalSamples;
    int32_t horizontalMean = 0;  // hundredths of a degree
    int32_t verticalMean = 0;
    bool hasPosition = false;  // false when all six position bytes are FF
    int16_t x = 0;             // hundredths of a metre
    int16_t y = 0;
    unsigned char beaconId[4] = {};
    int dbfLength = 0;  // LD
    std::vector<unsigned char> dbfBlock;
    int dsrc524Length = 0;  // L5
    std::vector<unsigned char> dsrc524Block;
};

// Reads one received frame; never reads past length.
LocationFrame ParseLocationFrame(const unsigned char* frame, int length);

// The spread of one sample series: the root of the mean squared difference
// from the mean, scaled by 360 × 360 / 2048 / 2048. Empty: nothing.
std::optional<double> SampleSpread(const std::vector<int>& samples);

// "%2.2x " per byte, then "\n".
std::string ByteDumpText(const std::vector<unsigned char>& bytes);
