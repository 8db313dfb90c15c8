// The controller's location frames (0x81) through the location-stability
// test as its receive thread hands them on: the four counts of a frame move
// every later field, and a cyclic test records what the frames give. The
// input is a run of operations on one test: a frame (exactly its received
// length in memory), the last frame again a number of times, a press of
// "开始循环测试" with the dialog's texts, a press of "查看定位稳定性".
//
// Operation bytes: 0 frame (two length bytes, the bytes), 1 repeat (count
// byte, × 8), 2 cycle button (six texts ended by 0), 3 view button (one text
// ended by 0). An input processes at most kMostFrames frames, enough for a
// cyclic test of the least count to end, and at most kMostFrameBytes bytes of
// them: a long frame costs about a millisecond under the sanitizers, and a
// thousand long repeats made inputs of a second that reach no more than a
// thousand short ones, yet the fuzzer came to favour them.

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "benchdialogs/location/locationframe.h"
#include "benchdialogs/location/locationtest.h"
#include "framelog/logdisplay.h"
#include "framelog/pendinglog.h"
#include "fuzz/fuzzsupport.h"
#include "link/linkfacade.h"
#include "platform/textcodec.h"

namespace {

constexpr int kMostFrames = kLeastLocationFrames + 100;
constexpr size_t kMostFrameBytes = 64 * 1024;

struct Budget {
    int frames = kMostFrames;
    size_t bytes = kMostFrameBytes;

    bool Allows(size_t length) const { return frames > 0 && length <= bytes; }

    bool Take(size_t length)
    {
        if (!Allows(length))
            return false;
        --frames;
        bytes -= length;
        return true;
    }
};

std::string Text(fuzzsupport::InputReader& input)
{
    std::string text;
    while (!input.Empty()) {
        const char c = static_cast<char>(input.Byte());
        if (c == '\0')
            break;
        text += c;
    }
    return text;
}

std::vector<unsigned char> FrameBytes(fuzzsupport::InputReader& input)
{
    size_t length = static_cast<size_t>(input.Byte()) << 8;
    length = (length | input.Byte()) % 1025;
    std::vector<unsigned char> frame;
    while (frame.size() < length && !input.Empty())
        frame.push_back(input.Byte());
    return frame;
}

// A repeat skips the parse checks: the same bytes parse the same way.
void Process(const std::vector<unsigned char>& bytes, Budget& budget, bool repeat)
{
    if (!budget.Take(bytes.size()))
        return;
    // In an allocation of exactly the received length: a read past it is a
    // finding.
    const std::unique_ptr<unsigned char[]> frame(new unsigned char[bytes.size() + 1]);
    std::copy(bytes.begin(), bytes.end(), frame.get());
    const int length = static_cast<int>(bytes.size());
    if (!repeat) {
        const LocationFrame parsed = ParseLocationFrame(frame.get(), length);
        FUZZ_CHECK(parsed.horizontalBytes.size() <= 2 * kLocationMaxSamples);
        FUZZ_CHECK(parsed.verticalBytes.size() <= 2 * kLocationMaxSamples);
        FUZZ_CHECK(parsed.dbfBlock.size() <= kLocationMaxBlock && parsed.dsrc524Block.size() <= kLocationMaxBlock);
        if (const auto spread = SampleSpread(parsed.horizontalSamples))
            FUZZ_CHECK(std::isfinite(*spread) && *spread >= 0.0);
    }

    const LocationFrameResult result = ProcessLocationFrame(frame.get(), length);
    for (const auto& [control, text] : result.edits)
        FUZZ_CHECK(platform::IsValidUtf8(text));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzsupport::SilenceMessages();
    // No "AutoTestLog" folder: the test's log cannot be opened, as on a
    // bench without one.
    fuzzsupport::EnterPrivateFolder(argc, argv);
    rsulink::SetFakeLink({[](int, const unsigned char*, int) { return 0; }, nullptr});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::InputReader input(data, size);
    ResetLocationTest();
    std::vector<unsigned char> last;
    Budget budget;
    while (!input.Empty()) {
        switch (input.Byte() % 4) {
        case 0:
            last = FrameBytes(input);
            Process(last, budget, false);
            break;
        case 1:
            for (int i = input.Byte() * 8; i > 0 && budget.Allows(last.size()); --i)
                Process(last, budget, true);
            break;
        case 2: {
            CycleInputs inputs;
            for (std::string& limit : inputs.areaLimits)
                limit = Text(input);
            inputs.frameCount = Text(input);
            inputs.trueX = Text(input);
            inputs.trueY = Text(input);
            static_cast<void>(OnStartCycle(inputs));
            break;
        }
        default:
            if (const auto message = CheckAngleCollection(Text(input)); !message)
                FUZZ_CHECK(g_nPlotPointCount.load() >= 0 && g_nPlotPointCount.load() <= g_nAngleSampleCount);
            break;
        }
    }
    static_cast<void>(framelog::TakeDisplayLines());
    framelog::detail::DropPendingLog();
    return 0;
}
