/*
 * Turns the hex text of the TAC key in the settings file into bytes, accepting either letter case
 * but no other length or character. The text and the working copy are wiped before returning; the
 * caller owns the returned key and wipes it with WipeTacKey.
 */
#include "tackey.h"

#include <string.h>

#include <cctype>

#include "platform/profile.h"

namespace engine::trade {

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    // The cast matters: tolower is undefined for a negative char other than EOF.
    const int lower = std::tolower(static_cast<unsigned char>(c));
    if (lower >= 'a' && lower <= 'f')
        return lower - 'a' + 10;
    return -1;
}

}  // namespace

std::optional<TacKey> ReadTacKey(const std::string& iniPath)
{
    // Room for more than 32 characters, so that a longer value is seen as
    // malformed rather than cut to size.
    std::string text = platform::GetProfileString("TAC", "tac_key", "", 80, iniPath);
    std::optional<TacKey> key;
    if (text.size() == kTacKeySize * 2) {
        TacKey bytes{};
        bool valid = true;
        // The loop ends at the first bad pair. "3F" gives 3 * 16 + 15 = 63.
        for (size_t i = 0; i < kTacKeySize && valid; ++i) {
            const int high = HexDigit(text[2 * i]);
            const int low = HexDigit(text[2 * i + 1]);
            valid = high >= 0 && low >= 0;
            bytes[i] = static_cast<unsigned char>(valid ? high * 16 + low : 0);
        }
        if (valid)
            key = bytes;
        WipeTacKey(bytes);
    }
    explicit_bzero(text.data(), text.size());
    return key;
}

void WipeTacKey(TacKey& key)
{
    explicit_bzero(key.data(), key.size());
}

}  // namespace engine::trade
