#include "savedframes.h"

#include <cstdio>
#include <memory>
#include <string_view>

#include "platform/textcodec.h"

namespace engine::session {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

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
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return std::nullopt;

    std::vector<std::string> lines;
    std::string pending;
    char buffer[64 * 1024];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        std::string_view chunk(buffer, got);
        size_t end;
        while ((end = chunk.find('\n')) != std::string_view::npos) {
            pending.append(chunk.substr(0, end));
            AddLine(lines, pending);
            pending.clear();
            chunk.remove_prefix(end + 1);
        }
        pending.append(chunk);
    }
    // A folder opens but cannot be read.
    if (std::ferror(file.get()))
        return std::nullopt;
    AddLine(lines, pending);
    return lines;
}

}  // namespace engine::session
