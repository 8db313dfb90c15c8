/*
 * Parses numbers typed into dialog edits. ReadLeadingInt and ReadLeadingFloat accept a number
 * followed by other text, while ReadDialogInt demands that nothing but blanks follows. Both
 * integer readers share ReadSignedDigits, which works in 64 bits so that the callers can do their
 * own range handling.
 */
#include "dialognumbers.h"

#include <climits>
#include <cstdint>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

size_t SkipBlanks(std::string_view text, size_t at)
{
    while (at < text.size() && IsBlank(text[at]))
        ++at;
    return at;
}

// Sign and digits from at; at moves past them. Saturates at the int range.
bool ReadSignedDigits(std::string_view text, size_t& at, int64_t& value)
{
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        negative = text[at++] == '-';
    const size_t first = at;
    int64_t magnitude = 0;
    while (at < text.size() && IsDigit(text[at])) {
        magnitude = magnitude * 10 + (text[at++] - '0');
        // The cap is one above INT_MAX so that -2147483648 stays exact; capping at every digit
        // also keeps long input from overflowing 64 bits.
        if (magnitude > static_cast<int64_t>(INT_MAX) + 1)
            magnitude = static_cast<int64_t>(INT_MAX) + 1;
    }
    value = negative ? -magnitude : magnitude;
    // A sign without digits is no number.
    return at > first;
}

int Clamped(int64_t value)
{
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

int ReadLeadingInt(std::string_view text)
{
    size_t at = SkipBlanks(text, 0);
    int64_t value = 0;
    // "2147483650" is capped at 2147483648 while reading, then clamped to 2147483647.
    return ReadSignedDigits(text, at, value) ? Clamped(value) : 0;
}

float ReadLeadingFloat(std::string_view text)
{
    size_t at = SkipBlanks(text, 0);
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        negative = text[at++] == '-';
    double value = 0.0;
    bool any = false;
    while (at < text.size() && IsDigit(text[at])) {
        value = value * 10.0 + (text[at++] - '0');
        any = true;
    }
    if (at < text.size() && text[at] == '.') {
        double scale = 0.1;
        // Each digit weighs a tenth of the one before: "3.25" adds 2 * 0.1 and 5 * 0.01 to 3.
        for (++at; at < text.size() && IsDigit(text[at]); ++at, scale /= 10.0) {
            value += (text[at] - '0') * scale;
            any = true;
        }
    }
    // Digits on either side of the point are enough, so "5." and ".5" count, but "-." gives 0.
    if (!any)
        return 0.0f;
    return static_cast<float>(negative ? -value : value);
}

int ReadDialogInt(std::string_view text)
{
    size_t at = SkipBlanks(text, 0);
    int64_t value = 0;
    if (!ReadSignedDigits(text, at, value))
        return 0;
    // "12 " passes and "12a" gives 0, since at must reach the end once blanks are skipped.
    if (SkipBlanks(text, at) != text.size())
        return 0;
    if (value > INT_MAX || value < INT_MIN)
        return 0;
    return static_cast<int>(value);
}
