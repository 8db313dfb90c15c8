// The operator's and the files' texts: hex texts to bytes, the separator
// check, leading blanks, blank-separated values, and the text conversions
// and widths of ini values. Every buffer has exactly the size the helper is
// promised, so a step past it is a finding.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz/fuzzsupport.h"
#include "platform/bytehelpers.h"
#include "platform/profile.h"
#include "platform/textcodec.h"

namespace {

constexpr int kTextBufferSize = 1024;

// The block holds exactly size bytes: a longer text is cut, a shorter one is followed by zeros,
// and one of equal length has no terminating zero.
std::unique_ptr<char[]> Copy(std::string_view text, size_t size)
{
    std::unique_ptr<char[]> buffer(new char[size]());
    std::memcpy(buffer.get(), text.data(), std::min(size, text.size()));
    return buffer;
}

void HexText(std::string_view text)
{
    const int n = static_cast<int>(text.size());
    const auto buffer = Copy(text, text.size());
    int length = n;
    HexTextToBytes(buffer.get(), &length);
    // Two digits and a separator make one byte and the last pair needs no separator: for "A1 B2",
    // n = 5 allows (5 + 1) / 3 = 2 bytes.
    FUZZ_CHECK(length >= 0 && length <= 2048 && (n < 2 || length <= (n + 1) / 3));

    static_cast<void>(IsSpacedHex(buffer.get(), n));
    // The conversion was given the first buffer to work in, so a fresh copy is needed to check the
    // text as it came.
    const auto again = Copy(text, text.size());
    static_cast<void>(IsSpacedHex(again.get(), n));
}

void Blanks(std::string_view text, int length)
{
    const auto buffer = Copy(text, kTextBufferSize);
    const std::string before(buffer.get(), kTextBufferSize);
    TrimLeadingSpaces(buffer.get(), length);

    // A length outside the buffer counts as its nearest end. For two blanks and "AB" with length
    // 4, first and kept are both 2: "AB" must stand at the front and the other 1022 bytes must be
    // zero. A negative length keeps nothing, so the whole buffer must be zero.
    const size_t held = static_cast<size_t>(std::clamp(length, 0, kTextBufferSize));
    size_t first = 0;
    while (first < held && before[first] == ' ')
        ++first;
    const size_t kept = held - first;
    FUZZ_CHECK(std::memcmp(buffer.get(), before.data() + first, kept) == 0);
    for (size_t i = kept; i < static_cast<size_t>(kTextBufferSize); ++i)
        FUZZ_CHECK(buffer[i] == '\0');
}

void Values(std::string_view text, int count)
{
    // SplitBySpace and HexPairToByte read zero-terminated texts.
    const std::string terminated(text.substr(0, text.find('\0')));
    const std::unique_ptr<unsigned char[]> out(new unsigned char[static_cast<size_t>(count)]);
    static_cast<void>(SplitBySpace(out.get(), terminated.c_str(), count));
    // Starting at every character includes the last one, which has only the terminating zero after
    // it.
    for (size_t i = 0; i < terminated.size(); ++i) {
        unsigned char value = 0;
        HexPairToByte(&value, terminated.c_str() + i);
    }
}

void Texts(std::string_view bytes, size_t width)
{
    const std::string utf8 = platform::ToUtf8(bytes);
    FUZZ_CHECK(platform::IsValidUtf8(utf8));
    FUZZ_CHECK(!platform::IsValidUtf8(bytes) || utf8 == bytes);
    const std::string_view cut = platform::CutToWidth(utf8, width);
    FUZZ_CHECK(utf8.starts_with(cut) && platform::DisplayWidth(cut) <= width && platform::IsValidUtf8(cut));
    static_cast<void>(platform::LeadingInt(bytes));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::SilenceMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::InputReader input(data, size);
    const uint8_t first = input.Byte();
    const uint8_t second = input.Byte();
    const std::string_view text = input.Rest();

    HexText(text);
    // Lengths around the buffer's size, and one that is not a length at all.
    const int lengths[] = {static_cast<int>(std::min<size_t>(text.size(), kTextBufferSize)), kTextBufferSize + second,
                           -1 - second};
    Blanks(text, lengths[first % 3]);
    // The count runs from 1 to 1024, so out is never empty: first = 5 and second = 2 give 1 + 517
    // = 518.
    Values(text, 1 + (first | second << 8) % 1024);
    Texts(text, second);
    // The shifts are done unsigned because a first byte of 0x80 or more would not fit a positive
    // int.
    static_cast<void>(IntToBcd(static_cast<int>(static_cast<uint32_t>(first) << 24 | static_cast<uint32_t>(second) << 16 |
                                               static_cast<uint32_t>(size))));
    return 0;
}
