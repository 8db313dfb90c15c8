// Every region-list item's parsers and display decoder on any frame the RSU
// or a file could bring; the decode is UTF-8 text whatever the frame holds.
// The input's first byte chooses the lane mode, its second the item (by its
// place in the table, wrapping), so a variant is covered from the moment it
// joins the unit and decoder tables; the rest is the frame. One item an
// input: all of them on every input made each input cost what two dozen do.
//
// The frame lies in memory of exactly its received length and every record
// has its own allocation: a read past the frame or a write past a record is
// a finding, not a quiet read of a zero.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "fuzz/fuzzsupport.h"
#include "platform/frameview.h"
#include "platform/textcodec.h"
#include "protocol/records.h"
#include "protocol/registry/variantregistry.h"
#include "protocol/tradeparams.h"
#include "protocol/transparentchannel/records.h"

namespace {

struct Frame {
    const unsigned char* bytes;
    int length;
};

// The steps the F/E driver parses E9 and E2 frames for, and one beyond each
// range.
constexpr int kE9Steps[] = {90, 91, 92, 93, 94, 95, 96, 97, 98, 99, 100};
constexpr int kE2Steps[] = {21, 22, 23, 24, 25, 26, 27};

const unsigned char kLaneModes[] = {3, 4, 6, 7, 8};

template <typename Record>
void RunParser(int (*parse)(Record*, const unsigned char*, int), const Frame& frame)
{
    if (!parse)
        return;
    auto record = std::make_unique<Record>();
    static_cast<void>(parse(record.get(), frame.bytes, frame.length));
}

// Each E record in an allocation of exactly its size.
void RunEParser(int (*parse)(unsigned char*, const unsigned char*, int), size_t recordSize, const Frame& frame)
{
    if (!parse)
        return;
    auto record = std::make_unique<unsigned char[]>(recordSize);
    static_cast<void>(parse(record.get(), frame.bytes, frame.length));
}

template <size_t N>
void RunEStepParser(int (*parse)(unsigned char*, int, const unsigned char*, int), size_t recordSize,
                    const int (&steps)[N], const Frame& frame)
{
    if (!parse)
        return;
    for (int step : steps) {
        auto record = std::make_unique<unsigned char[]>(recordSize);
        static_cast<void>(parse(record.get(), step, frame.bytes, frame.length));
    }
}

void RunUnit(const CRegionProtocol& unit, const Frame& frame, const TradeParams& params)
{
    RunEParser(unit.ParseE0, kE0RecordSize, frame);
    RunEParser(unit.ParseE1, kE1RecordSize, frame);
    RunEParser(unit.ParseE8, kE8RecordSize, frame);
    RunEStepParser(unit.ParseE9, kE9RecordSize, kE9Steps, frame);
    RunEStepParser(unit.ParseE2, kE2RecordSize, kE2Steps, frame);

    RunParser(unit.ParseB2, frame);
    RunParser(unit.ParseB3, frame);
    RunParser(unit.ParseB5, frame);
    RunParser(unit.ParseB5Alt, frame);
    RunParser(unit.ParseB6, frame);
    RunParser(unit.ParseB7, frame);
    RunParser(unit.ParseB8, frame);
    RunParser(unit.ParseB9, frame);
    if (unit.ParseB4) {
        auto b4 = std::make_unique<B4Record>();
        static_cast<void>(unit.ParseB4(b4.get(), frame.bytes, frame.length));
        // The entry-or-exit choice reads the record the frame filled.
        if (unit.IsEntryTransaction)
            unit.IsEntryTransaction(b4.get(), &params);
    }
}

bool HasSlots(const CRegionProtocol& unit)
{
    return unit.ParseB2 || unit.BuildInit || unit.ParseE0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::SilenceMessages();
    // The log of a run names the items it covered.
    std::fprintf(stderr, "region items with a unit table / a decoder:");
    for (const VariantDescriptor& variant : Variants())
        if (HasSlots(variant.unit) || variant.decodeFrame)
            std::fprintf(stderr, " %d%s%s", variant.item, HasSlots(variant.unit) ? "u" : "", variant.decodeFrame ? "d" : "");
    std::fprintf(stderr, "\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::InputReader input(data, size);
    TradeParams params{};
    params.laneMode = kLaneModes[input.Byte() % std::size(kLaneModes)];
    const auto variants = Variants();
    const VariantDescriptor& variant = variants[input.Byte() % variants.size()];
    const std::string_view bytes = input.Rest();
    // A received frame is never longer than the receive buffer. An empty
    // one still has an address, as every receive buffer has.
    const size_t length = std::min(bytes.size(), kRecvBufferSize);
    const std::unique_ptr<unsigned char[]> owned(new unsigned char[length]);
    std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length), owned.get());
    const Frame frame{owned.get(), static_cast<int>(length)};

    RunUnit(variant.unit, frame, params);
    if (variant.decodeFrame) {
        std::string text = "unchanged";
        variant.decodeFrame(text, frame.bytes, frame.length);
        // The pane shows the text as UTF-8; plate texts come as GBK.
        FUZZ_CHECK(platform::IsValidUtf8(text));
    }
    return 0;
}
