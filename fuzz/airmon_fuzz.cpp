// The air monitor on any input: the bytes as the listen port's stream, cut
// into listen frames and turned into air-list lines (with the performance
// tests taking their samples), and the text as air-list lines selected by
// the operator, and the bytes as one air frame through the decoders of the
// frames that may come two in one air frame, whole and in the second form.
// Every line and every decode is valid UTF-8, the list never passes its
// limit, and a frame line the builders made is never malformed.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "airmon/airpairs.h"
#include "airmon/airselect.h"
#include "airmon/listenframecutter.h"
#include "airmon/listenlines.h"
#include "perftest/perftestconfig.h"
#include "perftest/tradecapture.h"
#include "fuzz/fuzzsupport.h"
#include "platform/textcodec.h"

using namespace perftest;
using namespace airmon;

namespace {

class FuzzAirList : public AirFrameList {
public:
    int GetCount() const override { return static_cast<int>(lines.size()); }
    std::string GetText(int row) const override { return lines.at(static_cast<size_t>(row)); }
    void ResetContent() override { lines.clear(); }
    void AddItem(const std::string& text, AirLineColour) override
    {
        FUZZ_CHECK(lines.size() < kAirListLimit + 2);
        lines.push_back(text);
    }
    std::vector<std::string> lines;
};

void CheckDecode(std::string_view line)
{
    const std::string text = DecodeAirFrameLine(line);
    FUZZ_CHECK(platform::IsValidUtf8(text));
}

// Every parser and decoder that reads a GetSecure, TransferChannel or SetMMI
// frame, on the air frame as the selection holds it: at most its buffer, in
// memory of exactly its length so a read past the view is caught.
void CheckAirFrameDecoders(const uint8_t* data, size_t size)
{
    const std::vector<unsigned char> bytes(data, data + std::min<size_t>(size, kAirFrameBufferBytes));
    const FrameView air(bytes.data(), static_cast<int>(bytes.size()));
    for (auto decode : {DecodeGetSecureRqAirFrame, DecodeGetSecureRsAirFrame, DecodeTransferChannelRqAirFrame,
                        DecodeTransferChannelRsAirFrame})
        FUZZ_CHECK(platform::IsValidUtf8(decode(air)));
    for (int second : {0, 1}) {
        TransferChannelRqRecord tcRq;
        ParseTransferChannelRq(air, tcRq, second);
        TransferChannelRsRecord tcRs;
        ParseTransferChannelRs(air, tcRs, second);
        SetMmiRqRecord mmiRq;
        ParseSetMmiRq(air, mmiRq, second);
        SetMmiRsRecord mmiRs;
        ParseSetMmiRs(air, mmiRs, second);
        FUZZ_CHECK(platform::IsValidUtf8(DecodeTransferChannelRqPairText(tcRq, tcRq) +
                                         DecodeTransferChannelRsSetMmiRsText(tcRs, mmiRs) +
                                         DecodeSetMmiRqText(mmiRq)));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzsupport::SilenceMessages();
    fuzzsupport::EnterPrivateFolder(argc, argv);
    // Every air-frame sample point takes its sample.
    RegisterPerfTestCapture();
    g_perfTestConfig.nTestCount = 1000000;
    for (PerfTestIndex test : {kTestDsrcData, kTestMacRandom, kTestIssueInfo})
        g_perfTestConfig.byEnable[test] = 1;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The list starts near its limit now and then, so saves and restarts run.
    FuzzAirList list;
    if (size > 0 && data[0] == 0xA5)
        list.lines.assign(kAirListLimit - 1, "******   ff 07 ff \n");

    ListenFrameCutter cutter([&list](const unsigned char* frame, int length) {
        const size_t before = list.lines.size();
        if (length > 1 && frame[1] == 1)
            ShowDownlinkAirFrame(frame, length, list);
        else if (length > 1 && frame[1] == 2)
            ShowUplinkAirFrame(frame, length, list);
        else
            ShowUnknownAirFrame(frame, length, list);
        // The lines this frame added; all of them after a restart.
        for (size_t row = list.lines.size() < before ? 0 : before; row < list.lines.size(); ++row) {
            const std::string& line = list.lines[row];
            FUZZ_CHECK(platform::IsValidUtf8(line));
            if (line.starts_with("↓") || line.starts_with(" ↑"))
                FUZZ_CHECK(DecodeAirFrameLine(line) != kMalformedAirLine);
        }
    });
    for (size_t i = 0; i < size; ++i)
        cutter.Feed(data[i]);

    CheckAirFrameDecoders(data, size);

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        CheckDecode(text.substr(start, end - start));
        start = end + 1;
    }
    return 0;
}
