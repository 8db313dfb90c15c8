#include "shareddecoders.h"

#include <cstdio>

#include "protocol/kit/decodetext.h"
#include "protocol/kit/framereader.h"

namespace {

// Start bytes, RSCTL, type, count, BCC and end byte with two start bytes.
constexpr int kFrameOverhead = 7;
constexpr size_t kCountOffset = 4;
constexpr size_t kValuesOffset = 5;

// Bytes after the count byte up to the BCC; a frame too short to hold any
// gives none rather than a negative count.
int ValueBytes(const kit::FrameReader& frame)
{
    const int count = frame.Length() - frame.LengthOf(kFrameOverhead);
    return count > 0 ? count : 0;
}

double Coordinate(unsigned long value)
{
    const int signedValue = value >= 0x8000 ? static_cast<int>(value) - 0x10000 : static_cast<int>(value);
    return signedValue / 100.0;
}

}  // namespace

void DecodeBB(std::string& text, const unsigned char* frame, int length)
{
    const kit::FrameReader reader(frame, length);
    kit::DecodeText out(text, frame, length);
    const int pairs = out.At(kCountOffset);
    char line[96];
    std::snprintf(line, sizeof line, "定位坐标个数: %d\n", pairs);
    out.Append("帧类型: BB\n").Append(line).Append("定位坐标信息: ");
    out.HexRun(kValuesOffset, static_cast<size_t>(ValueBytes(reader))).Append("\n");
    // Pairs past the frame's end read as 0.00, however large the count.
    for (int i = 0; i < pairs; ++i) {
        const double x = Coordinate(out.BigEndian(kValuesOffset + 4 * static_cast<size_t>(i), 2));
        const double y = Coordinate(out.BigEndian(kValuesOffset + 4 * static_cast<size_t>(i) + 2, 2));
        std::snprintf(line, sizeof line, "第%d帧坐标：(%.2f, %.2f)\n", i + 1, x, y);
        out.Append(line);
    }
}

void DecodeBC(std::string& text, const unsigned char* frame, int length)
{
    const kit::FrameReader reader(frame, length);
    kit::DecodeText out(text, frame, length);
    char line[64];
    std::snprintf(line, sizeof line, "扫描区域个数: %d\n", out.At(kCountOffset));
    out.Append("帧类型: BC\n").Append(line).Append("扫描区域号: ");
    out.HexRun(kValuesOffset, static_cast<size_t>(ValueBytes(reader))).Append("\n");
}
