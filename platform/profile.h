#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// An ini file read with the semantics of the Windows profile functions:
// section and key names compare without case, the first match wins, values
// are trimmed and lose one pair of enclosing quotes, lines starting with ';'
// are comments. A missing file, or one that cannot be read (a folder, no
// read permission, a read error), reads as an empty one.
class Profile {
public:
    static Profile Load(const std::string& path);
    static Profile Parse(std::string_view text);

    std::optional<std::string> Find(std::string_view section, std::string_view key) const;

private:
    struct Entry {
        std::string section;
        std::string key;
        std::string value;
    };
    std::vector<Entry> entries_;
};

// GetPrivateProfileString: the value cut to size - 1 display columns, or the
// default (trimmed at its end and cut the same way) when file or key is
// missing.
std::string GetProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                             size_t size, const std::string& path);

// GetPrivateProfileInt: the number that the value's leading decimal digits
// make (0 when it has none), or the default when file or key is missing.
int GetProfileInt(std::string_view section, std::string_view key, int defaultValue, const std::string& path);

// The number that the leading decimal digits of text make, after blanks and
// an optional sign; 0 when there are none.
int LeadingInt(std::string_view text);

}  // namespace platform
