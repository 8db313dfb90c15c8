/*
 * Reads settings from INI-style text. Load turns the file into UTF-8, Parse builds a flat list of
 * section, key and value entries in file order, and Find searches that list. GetProfileString and
 * GetProfileInt load the file anew on each call, so they see later edits, but reading many keys is
 * cheaper through one Profile.
 */
#include "profile.h"

#include <climits>

#include "textcodec.h"
#include "wholefile.h"

namespace platform {
namespace {

constexpr std::string_view kBlanks = " \t\r\n";

std::string_view Trim(std::string_view text)
{
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

// Folds only the ASCII letters; other bytes, such as those of UTF-8 characters, must match
// exactly.
bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z')
            x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

std::string_view Unquote(std::string_view value)
{
    // Removes one pair of matching quotes. The size check keeps a lone quote from counting as both
    // ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

}  // namespace

Profile Profile::Load(const std::string& path)
{
    const std::optional<std::string> bytes = ReadWholeFile(path);
    // A file that cannot be read gives an empty profile, so lookups fall back to their defaults.
    return bytes ? Parse(ToUtf8(*bytes)) : Profile{};
}

Profile Profile::Parse(std::string_view text)
{
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);

    Profile profile;
    std::string section;
    bool inSection = false;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        // Without a newline, end is npos and substr takes the rest. Trim also drops the carriage
        // return of a CRLF line.
        std::string_view line = Trim(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);

        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            const size_t close = line.find(']');
            // In "[abc]" the bracket closes at 4, so 3 characters are taken; without a closing
            // bracket the rest of the line is the name.
            section = std::string(Trim(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1)));
            inSection = true;
            continue;
        }
        const size_t equals = line.find('=');
        // Entries before the first section header are dropped, as are lines without an equals
        // sign.
        if (!inSection || equals == std::string_view::npos)
            continue;
        // The first equals sign splits the line, so "a=b=c" has the value "b=c". Trimming comes
        // before unquoting, which preserves blanks inside quotes.
        profile.entries_.push_back(
            {section, std::string(Trim(line.substr(0, equals))), std::string(Unquote(Trim(line.substr(equals + 1))))});
    }
    return profile;
}

std::optional<std::string> Profile::Find(std::string_view section, std::string_view key) const
{
    // With duplicate keys the first one in the file wins, even across repeated sections.
    for (const Entry& entry : entries_) {
        if (EqualNoCase(entry.section, section) && EqualNoCase(entry.key, key))
            return entry.value;
    }
    return std::nullopt;
}

std::string GetProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                             size_t size, const std::string& path)
{
    if (size == 0)
        return {};
    const std::optional<std::string> value = Profile::Load(path).Find(section, key);
    std::string_view text = value ? std::string_view(*value) : defaultValue;
    // Only the default loses its trailing blanks; a value found in the file is used as it is, even
    // when empty.
    if (!value) {
        const size_t last = text.find_last_not_of(' ');
        text = last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
    }
    // size counts a terminator as a C buffer would, so a size of 10 allows a width of 9.
    return std::string(CutToWidth(text, size - 1));
}

int GetProfileInt(std::string_view section, std::string_view key, int defaultValue, const std::string& path)
{
    const std::optional<std::string> value = Profile::Load(path).Find(section, key);
    // The default covers only a missing key; a key present with no leading number gives 0.
    return value ? LeadingInt(*value) : defaultValue;
}

int LeadingInt(std::string_view text)
{
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    long long number = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        number = number * 10 + (c - '0');
        // Capping at each digit prevents overflow on long input. The sign is applied afterwards,
        // so the lowest result is -INT_MAX.
        if (number > INT_MAX)
            number = INT_MAX;
    }
    return static_cast<int>(negative ? -number : number);
}

}  // namespace platform
