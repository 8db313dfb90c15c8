#include "framedecode.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <vector>

#include "protocol/registry/variantregistry.h"
#include "platform/bytehelpers.h"

namespace engine::session {

namespace {

constexpr unsigned char kEscape = 0xFE;
constexpr unsigned char kAntennaType = 0x4C;

// Where the frame starts: the first two F or two f in a row ("Ff" is none).
size_t FrameStart(std::string_view line)
{
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        if ((line[i] == 'F' && line[i + 1] == 'F') || (line[i] == 'f' && line[i + 1] == 'f'))
            return i;
    }
    return std::string_view::npos;
}

// FE x stands for FE | x. A last FE with nothing after it is kept as it is.
void UndoEscapes(std::vector<unsigned char>& bytes)
{
    size_t out = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == kEscape && i + 1 < bytes.size()) {
            bytes[out++] = static_cast<unsigned char>(kEscape | bytes[i + 1]);
            ++i;
        } else {
            bytes[out++] = bytes[i];
        }
    }
    bytes.resize(out);
}

}  // namespace

bool FrameFromLine(std::string_view line, RecvBuffer& frame)
{
    frame.Clear();
    const size_t start = FrameStart(line);
    if (start == std::string_view::npos)
        return false;

    std::vector<unsigned char> bytes;
    for (size_t i = start; i < line.size(); i += 3) {
        // A digit at the very end of the line counts as a pair of its own.
        const char pair[3] = {line[i], i + 1 < line.size() ? line[i + 1] : '\0', '\0'};
        unsigned char value = 0;
        HexPairToByte(&value, pair);
        bytes.push_back(value);
    }
    if (line.front() != '[')
        UndoEscapes(bytes);

    const size_t kept = bytes.size() < frame.bytes.size() ? bytes.size() : frame.bytes.size();
    std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(kept), frame.bytes.begin());
    frame.length = static_cast<int>(kept);
    return true;
}

void AntennaFrameText(std::string& text, const unsigned char* frame, int length, int typeIndex)
{
    const FrameView view(frame, length);
    text = view[static_cast<size_t>(typeIndex) + 1] != 0 ? "打开天线\n" : "关闭天线\n";
}

std::string DecodeFrameLine(std::string_view line, int regionItem, int singleByteStx)
{
    RecvBuffer frame;
    if (!FrameFromLine(line, frame))
        return {};

    std::string text;
    const int typeIndex = singleByteStx != 0 ? 2 : 3;
    if (FrameView(frame.bytes.data(), frame.length)[static_cast<size_t>(typeIndex)] == kAntennaType)
        AntennaFrameText(text, frame.bytes.data(), frame.length, typeIndex);
    const VariantDescriptor* variant = FindVariant(regionItem);
    if (variant && variant->decodeFrame)
        variant->decodeFrame(text, frame.bytes.data(), frame.length);

    char head[32];
    std::snprintf(head, sizeof head, "帧长度：%d\n", frame.length);
    return head + text;
}

}  // namespace engine::session
