// The frame log on any frame or text: a received frame gets its line and,
// when the frame log wants one, the national-standard brief decode, which
// reads the frame wherever the RSU cut it short. No text is lost: the line
// in the pending log text holds every byte of the frame, or the whole text.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framelog/briefdecode.h"
#include "framelog/logdisplay.h"
#include "framelog/logmessage.h"
#include "framelog/pendinglog.h"
#include "fuzz/fuzzsupport.h"
#include "platform/textcodec.h"
#include "protocol/guobiao/guobiaoprotocol.h"

namespace {

int g_startBytes = 2;

std::string HexOf(const unsigned char* data, int length)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (int i = 0; i < length; ++i) {
        hex += kDigits[data[i] >> 4];
        hex += kDigits[data[i] & 0x0F];
        hex += ' ';
    }
    return hex;
}

bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::SilenceMessages();
    framelog::BriefDecodeHook hook;
    hook.decode = &CGuoBiaoProtocol::DecodeFrameBrief;
    hook.startBytes = [] { return g_startBytes; };
    framelog::SetBriefDecodeHook(std::move(hook));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::InputReader input(data, size);
    const uint8_t flags = input.Byte();
    g_startBytes = (flags & 1) != 0 ? 1 : 2;
    g_bReadTimeFlag = (flags & 2) != 0 ? 1 : 0;
    // Frames sent and received, texts, and a kind the frame log does not know.
    static const int kKinds[] = {kLogSent, kLogReceived, kLogText, 0};
    const int kind = kKinds[(flags >> 2) % 4];
    const std::string_view rest = input.Rest();

    if (kind == kLogText) {
        const std::string text(rest.substr(0, rest.find('\0')));
        LogMessage(text.c_str(), nullptr, 0, kind);
        const std::string pending = framelog::detail::TakePendingLog();
        FUZZ_CHECK(EndsWith(pending, text + "\n"));
    } else {
        // A frame in memory of exactly its length, as long as a link delivers.
        const size_t length = std::min<size_t>(rest.size(), 1024);
        const std::unique_ptr<unsigned char[]> frame(new unsigned char[length]);
        std::copy(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(length), frame.get());
        LogMessage("", frame.get(), static_cast<int>(length), kind);
        const std::string pending = framelog::detail::TakePendingLog();
        FUZZ_CHECK(EndsWith(pending, HexOf(frame.get(), static_cast<int>(length)) + "\n"));
        const bool brief = kind != kLogSent &&
                           framelog::WantsBriefDecode(frame.get(), static_cast<int>(length), g_startBytes);
        const std::vector<framelog::DisplayLine> lines = framelog::TakeDisplayLines();
        FUZZ_CHECK(lines.size() == (brief ? 2u : 1u));
        // The brief decode is a line of the list, shown as UTF-8.
        FUZZ_CHECK(!brief || platform::IsValidUtf8(lines[1].text));
    }
    framelog::TakeDisplayLines();
    return 0;
}
