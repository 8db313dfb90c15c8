/*
 * Converts operator-typed hexadecimal text to bytes and decimal numbers to BCD. The functions
 * share one digit lookup but differ in how they treat bad characters: some replace them with 0,
 * some stop, and some reject the whole text. A caller that needs malformed input refused has to
 * pick IsSpacedHex or SplitBySpace.
 */
#include "bytehelpers.h"

#include <cstring>
#include <string_view>
#include <vector>

#include "message.h"

namespace {

// 2048 groups of three characters, which is where the limit on resulting bytes comes from.
constexpr int kMaxHexTextLength = 6144;
constexpr int kTextBufferSize = 1024;
constexpr int kMaxParts = 1000;

// 0-15 for a hex digit, -1 otherwise.
int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

int IntToBcd(int value)
{
    int result = 0;
    int shift = 0;
    // The shift limit keeps the result to eight digits. For 23, the first pass stores 3 and the
    // second adds 2 << 4, giving 0x23; zero and negative values skip the loop and give 0.
    while (value > 0 && shift < 32) {
        result |= (value % 10) << shift;
        value /= 10;
        shift += 4;
    }
    return result;
}

void HexTextToBytes(char* text, int* length)
{
    int n = *length;
    if (n > kMaxHexTextLength)
        n = kMaxHexTextLength;
    if (n < 0)
        n = 0;

    // First pass: digits become their values in place. A blank makes the
    // pass take the character after it without looking at it.
    for (int i = 0; i < n; ++i) {
        if (text[i] == ' ' && ++i >= n)
            break;
        const int value = HexDigitValue(text[i]);
        if (value >= 0)
            text[i] = static_cast<char>(value);
    }

    // Second pass: pairs at a stride of 3; the separator is never read.
    int count = 0;
    // For "37 37 A0" n is 8, so k runs from 0 to 2 and three bytes result. Writing at k never
    // overtakes the reads at 3k, so the conversion can share the buffer.
    for (int k = 0; 3 * k + 1 < n; ++k) {
        const auto high = static_cast<unsigned char>(text[3 * k]);
        const auto low = static_cast<unsigned char>(text[3 * k + 1]);
        text[k] = static_cast<char>((16 * high + low) & 0xFF);
        count = k + 1;
    }
    *length = count;
}

unsigned char* HexPairToByte(unsigned char* out, const char* text)
{
    const int high = HexDigitValue(text[0]);
    // Returning here leaves text[1] unread, so an empty string is not read past its terminator.
    if (high < 0) {
        *out = 0;
        return out;
    }
    const int low = HexDigitValue(text[1]);
    *out = static_cast<unsigned char>(low < 0 ? high : high * 16 + low);
    return out;
}

int IsSpacedHex(const char* text, int length)
{
    // Checks indexes 2, 5, 8 and so on; a text of one or two characters has no separator to check.
    for (int i = 1; 3 * i - 1 < length; ++i) {
        if (text[3 * i - 1] != ' ') {
            platform::ShowMessage("输入格式不对，请重新输入！");
            return 0;
        }
    }
    if (length < 1)
        return 0;
    for (int i = 0; i < length; ++i) {
        if (text[i] != ' ' && HexDigitValue(text[i]) < 0)
            return 0;
    }
    return 1;
}

void TrimLeadingSpaces(char* buffer, int length)
{
    if (length > kTextBufferSize)
        length = kTextBufferSize;
    if (length < 0)
        length = 0;
    int first = 0;
    while (first < length && buffer[first] == ' ')
        ++first;
    const int kept = length - first;
    std::memmove(buffer, buffer + first, static_cast<size_t>(kept));
    // Clears up to the full buffer size whatever length was passed, so the buffer must really hold
    // 1024 bytes.
    std::memset(buffer + kept, 0, static_cast<size_t>(kTextBufferSize - kept));
}

int SplitBySpace(unsigned char* out, const char* text, int count)
{
    std::string_view rest(text);
    // Trailing blanks would otherwise add zero bytes. Blanks at the start or doubled inside still
    // do: "1  2" gives 1, 0, 2, which fails a count of 2.
    while (!rest.empty() && rest.back() == ' ')
        rest.remove_suffix(1);

    std::vector<unsigned char> bytes;
    while (true) {
        if (static_cast<int>(bytes.size()) == kMaxParts)
            return -1;
        const size_t blank = rest.find(' ');
        const std::string_view part = rest.substr(0, blank);
        unsigned value = 0;
        // A character that is no hex digit counts as 0, and only the low 8 bits are kept, so "1A3"
        // gives 0xA3.
        for (char c : part) {
            const int digit = HexDigitValue(c);
            value = (value << 4) | static_cast<unsigned>(digit < 0 ? 0 : digit);
        }
        bytes.push_back(static_cast<unsigned char>(value & 0xFF));
        if (blank == std::string_view::npos)
            break;
        rest.remove_prefix(blank + 1);
    }
    // The count is compared before anything is copied, which keeps out untouched on failure.
    if (static_cast<int>(bytes.size()) != count)
        return -1;
    std::memcpy(out, bytes.data(), bytes.size());
    return 0;
}
