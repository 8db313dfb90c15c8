// The ini profile reader on any file: parsed as it is and read from disk
// with its encoding guessed. Every section and key the text seems to name is
// looked up as the bench's readers do, in either case, with the value cut to
// its width.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz/fuzzsupport.h"
#include "platform/profile.h"
#include "platform/textcodec.h"

namespace {

constexpr size_t kMaxLookups = 16;

std::string Upper(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

std::string_view Trim(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Section and key names as a reader of the text would guess them.
std::vector<std::pair<std::string, std::string>> Names(std::string_view text)
{
    std::vector<std::pair<std::string, std::string>> names;
    std::string section;
    while (!text.empty() && names.size() < kMaxLookups) {
        const size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = Trim(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line.starts_with('['))
            section = std::string(Trim(line.substr(1, line.find(']') - 1)));
        else if (const size_t equals = line.find('='); equals != std::string_view::npos)
            names.emplace_back(section, std::string(Trim(line.substr(0, equals))));
    }
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzsupport::EnterPrivateFolder(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::InputReader input(data, size);
    const size_t width = input.Byte();
    const std::string_view text = input.Rest();

    const platform::Profile parsed = platform::Profile::Parse(text);
    fuzzsupport::WriteFile("Config.ini", text);
    const platform::Profile loaded = platform::Profile::Load("Config.ini");

    for (const auto& [section, key] : Names(text)) {
        const std::optional<std::string> value = parsed.Find(section, key);
        FUZZ_CHECK(value == parsed.Find(Upper(section), Upper(key)));

        const std::optional<std::string> fromFile = loaded.Find(section, key);
        FUZZ_CHECK(!fromFile || platform::IsValidUtf8(*fromFile));
        const std::string cut = platform::GetProfileString(section, key, " default ", width, "Config.ini");
        FUZZ_CHECK(width == 0 ? cut.empty() : platform::DisplayWidth(cut) <= width - 1);
        FUZZ_CHECK(!fromFile || width == 0 || cut == platform::CutToWidth(*fromFile, width - 1));
        static_cast<void>(platform::GetProfileInt(section, key, -1, "Config.ini"));
    }
    // A line end never belongs to a name, so this key is never there.
    FUZZ_CHECK(platform::GetProfileString("no\nsuch", "key", " default ", width, "Config.ini") ==
               platform::CutToWidth(" default", width == 0 ? 0 : width - 1));
    return 0;
}
