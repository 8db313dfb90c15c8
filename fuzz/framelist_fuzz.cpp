// The frame list's selection on any line: a logged line or a line of a
// saved-frame file, read from a file as the list reads one. The frame taken
// from the line stays in its buffer, and the decode pane's text starts with
// the length line whenever the line holds a frame.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/session/framedecode.h"
#include "engine/session/savedframes.h"
#include "fuzz/fuzzsupport.h"
#include "protocol/registry/variantregistry.h"
#include "platform/textcodec.h"
#include "platform/frameview.h"

using namespace engine::session;

namespace {

void CheckLine(std::string_view line, int item, int singleByteStx)
{
    RecvBuffer frame;
    const bool found = FrameFromLine(line, frame);
    FUZZ_CHECK(frame.length >= 0 && frame.length <= static_cast<int>(kRecvBufferSize));
    FUZZ_CHECK(found || frame.length == 0);

    const std::string text = DecodeFrameLine(line, item, singleByteStx);
    FUZZ_CHECK(found != text.empty());
    FUZZ_CHECK(platform::IsValidUtf8(text));
    FUZZ_CHECK(!found || text.starts_with("帧长度：" + std::to_string(frame.length) + "\n"));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzsupport::SilenceMessages();
    fuzzsupport::EnterPrivateFolder(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::InputReader input(data, size);
    const uint8_t flags = input.Byte();
    // Every list item, and one past each end, which has no decoder.
    const int item = flags % (kRegionCount + 2) - 1;
    const int singleByteStx = (flags & 0x80) != 0 ? 1 : 0;
    const std::string_view text = input.Rest();

    // The text as a saved-frame file, read as the list reads it.
    fuzzsupport::WriteFile("frames.txt", text);
    const std::optional<std::vector<std::string>> lines = ReadSavedFrameLines("frames.txt");
    FUZZ_CHECK(lines.has_value());
    for (const std::string& line : *lines) {
        FUZZ_CHECK(!line.empty() && line.find('\n') == std::string::npos);
        CheckLine(line, item, singleByteStx);
    }
    // And as lines straight from the list, without the file's conversions.
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        CheckLine(text.substr(start, end - start), item, singleByteStx);
        start = end + 1;
    }
    return 0;
}
