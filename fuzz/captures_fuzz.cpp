// Readers that take fields from a received frame at positions from
// elsewhere: the BB location and BC scan-zone display of the trade thread
// (the end values counted back from the frame's end, a count byte driving
// the zone list), the 48 03 answers of the interface-stability test, and the
// performance tests' key captures of the lane frames and the air frames,
// whose positions and lengths CommData.ini and DsrcTest.ini give (any
// number an ini file can hold, negative and huge ones too).
//
// Input: a run of records, each a selector byte, the positions when the
// selector wants them (four bytes each, low byte first), two length bytes
// and the frame, in memory of exactly its received length.

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "benchdialogs/stability/commstabcounts.h"
#include "engine/trade/traderesults.h"
#include "fuzz/fuzzsupport.h"
#include "perftest/commdatacapture.h"
#include "perftest/perftestconfig.h"
#include "perftest/samplestores.h"
#include "platform/textcodec.h"

using namespace engine::trade;
using namespace perftest;

namespace {

enum Selector : uint8_t {
    kBB,
    kBC,
    kCommStabAnswer,
    kCommDataB0,
    kCommDataB2,
    kCommDataB3,
    kCommDataB4,
    kCommDataB5,
    kDsrcKey,
    kDsrcEventReport,
    kSelectorCount,
};

int Int(fuzzsupport::InputReader& input)
{
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= static_cast<uint32_t>(input.Byte()) << (8 * i);
    return static_cast<int>(value);
}

KeyField Key(fuzzsupport::InputReader& input)
{
    KeyField key;
    key.nPos = Int(input);
    key.nLen = Int(input);
    return key;
}

void CheckTexts()
{
    const TradeResultTexts texts = ReadTradeResults();
    for (const std::string* text : {&texts.startX, &texts.startY, &texts.endX, &texts.endY, &texts.scanZones})
        FUZZ_CHECK(platform::IsValidUtf8(*text));
}

void Run(Selector selector, fuzzsupport::InputReader& input)
{
    CommDataKeys keys;
    KeyField air;
    int kind = 0;
    switch (selector) {
    case kCommDataB0:
        keys.b0 = {Int(input), Key(input), Key(input), Int(input), Key(input)};
        break;
    case kCommDataB2:
        keys.b2 = {Int(input), Int(input), Key(input), Key(input), Key(input), Key(input)};
        break;
    case kCommDataB3:
        keys.b3 = {Int(input), Int(input), Key(input), Key(input)};
        break;
    case kCommDataB4:
        keys.b4 = {Int(input), Int(input), Key(input), Key(input), Key(input), Key(input)};
        break;
    case kCommDataB5:
        keys.b5 = {Int(input), Int(input), Int(input)};
        break;
    case kDsrcKey:
        kind = Int(input);
        air = Key(input);
        break;
    case kDsrcEventReport:
        air = Key(input);
        break;
    default:
        break;
    }

    size_t length = static_cast<size_t>(input.Byte()) << 8;
    length = (length | input.Byte()) % 1025;
    std::vector<unsigned char> bytes;
    while (bytes.size() < length && !input.Empty())
        bytes.push_back(input.Byte());
    const std::unique_ptr<unsigned char[]> owned(new unsigned char[bytes.size() + 1]);
    std::copy(bytes.begin(), bytes.end(), owned.get());
    const unsigned char* frame = owned.get();
    const int received = static_cast<int>(bytes.size());

    switch (selector) {
    case kBB:
        ShowLocationResult(frame, received);
        CheckTexts();
        break;
    case kBC:
        ShowScanZones(frame, received);
        CheckTexts();
        break;
    case kCommStabAnswer:
        CountReply(frame, received, [](CommStabColumn column, CommStabDevice device, uint32_t) {
            FUZZ_CHECK(column >= 0 && column < kCommStabColumnCount);
            FUZZ_CHECK(device >= 0 && device < kCommStabDeviceCount);
        });
        break;
    case kCommDataB0:
        StoreCommDataB0(frame, received, keys.b0);
        break;
    case kCommDataB2:
        TakeCommDataB2(frame, received, keys.b2);
        break;
    case kCommDataB3:
        TakeCommDataB3(frame, received, keys.b3);
        break;
    case kCommDataB4:
        TakeCommDataB4(frame, received, keys.b4);
        break;
    case kCommDataB5:
        TakeCommDataB5(frame, received, keys.b5);
        break;
    case kDsrcKey:
        StoreDsrcKeyBytes(static_cast<DsrcKind>(kind), frame, received, air);
        break;
    case kDsrcEventReport:
        g_bVstSeen = 1;
        TakeDsrcEventReport(frame, received, air);
        break;
    default:
        break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Both data tests run for the whole run.
    PerfTestConfig& config = g_perfTestConfig;
    config.byEnable[kTestCommData] = 1;
    config.byEnable[kTestDsrcData] = 1;
    config.nTestCount = 1 << 30;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::InputReader input(data, size);
    while (!input.Empty())
        Run(static_cast<Selector>(input.Byte() % kSelectorCount), input);
    return 0;
}
