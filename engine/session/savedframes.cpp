#include "savedframes.h"

#include <string_view>

#include "platform/textcodec.h"
#include "platform/wholefile.h"

namespace engine::session {

namespace {

void AddLine(std::vector<std::string>& lines, std::string_view line)
{
    // Windows editors end lines with CR LF; the CR is part of the line end.
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    // Editors that save UTF-8 may put a byte-order mark before the text.
    if (lines.empty() && line.substr(0, 3) == "\xEF\xBB\xBF")
        line.remove_prefix(3);
    if (!line.empty())
        lines.push_back(platform::ToUtf8(line));
}

}  // namespace

std::optional<std::vector<std::string>> ReadSavedFrameLines(const std::string& path)
{
    const std::optional<std::string> text = platform::ReadWholeFile(path);
    if (!text)
        return std::nullopt;

    std::vector<std::string> lines;
    std::string_view rest = *text;
    for (size_t end; (end = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(end + 1))
        AddLine(lines, rest.substr(0, end));
    AddLine(lines, rest);
    return lines;
}

}  // namespace engine::session
