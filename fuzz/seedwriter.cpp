// Writes seeds of every frame layout at its full length, as the installed
// parsers count it, so that no target waits for the fuzzer to grow an input
// to a long layout:
//   <folder>/tradesession/  for each lane region a transaction B0 (power-on)
//       B2 B3 B4 B5 B6 B7 B8 B9 BB BC, once in an exit lane and once in an
//       entry lane with "车道模式", "异常处理" and "读交易记录"; the second
//       with the longest frames whose counts still fit the receive buffer;
//       for 河南 and 安徽 the handshake and a whole transaction, each answer
//       the one the command just sent asks for;
//   <folder>/regions/  each of those frames alone.
// Merge them into the committed corpora with the targets' -merge=1, which
// keeps the ones that add coverage.
//
//   fuzz_seedwriter <folder>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/fuzzsupport.h"
#include "fuzz/tradefeed.h"
#include "fuzz/tradesetup.h"
#include "link/linkfacade.h"
#include "platform/frameview.h"
#include "protocol/transparentchannel/familyframes.h"

using namespace engine::trade;

namespace {

using Bytes = std::vector<unsigned char>;

constexpr unsigned char kRsctl = 0x18;
constexpr unsigned char kPowerOnRsctl = 0x90;
// Fills of the bytes after the status: the counts they make decide the
// length of the frames that carry records.
constexpr unsigned char kFills[] = {0, 1, 2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 64};
// Frames with a fixed layout the engine reads itself.
constexpr size_t kB0Body = 30, kBBBody = 12, kBCBody = 10;

std::filesystem::path g_folder;
int g_written = 0;

void Write(const char* target, const Bytes& seed)
{
    const std::filesystem::path folder = g_folder / target;
    std::filesystem::create_directories(folder);
    char name[32];
    std::snprintf(name, sizeof name, "seed-%04d", g_written++);
    fuzzsupport::WriteFile((folder / name).string(), std::string_view(reinterpret_cast<const char*>(seed.data()), seed.size()));
}

int Starts()
{
    return g_bSingleByteStx.load() ? 1 : 2;
}

// As the link delivers it: start bytes, RSCTL, body, BCC, end byte.
Bytes Received(unsigned char rsctl, const Bytes& body)
{
    Bytes frame(static_cast<size_t>(Starts()), 0xFF);
    frame.push_back(rsctl);
    unsigned char bcc = rsctl;
    for (unsigned char byte : body) {
        frame.push_back(byte);
        bcc ^= byte;
    }
    frame.push_back(bcc);
    frame.push_back(0xFF);
    return frame;
}

// Type, OBUID, status 00, then the fill up to the body's length.
Bytes Body(unsigned char type, size_t length, unsigned char fill)
{
    Bytes body(std::max<size_t>(length, 6), fill);
    body[0] = type;
    const unsigned char obu[] = {0x01, 0x02, 0x03, 0x04};
    std::copy(std::begin(obu), std::end(obu), body.begin() + 1);
    body[5] = 0x00;
    return body;
}

// The length a parser wants for a frame of this type and fill, 0 when it
// wants none that fits the receive buffer.
using Parser = std::function<int(const unsigned char* frame, int length)>;

size_t WantedBody(const Parser& parse, unsigned char type, unsigned char fill)
{
    const int overhead = Starts() + 3;
    Bytes frame = Received(kRsctl, Body(type, kRecvBufferSize - static_cast<size_t>(overhead), fill));
    const int wanted = parse(frame.data(), static_cast<int>(frame.size()));
    if (wanted <= overhead || wanted > static_cast<int>(kRecvBufferSize))
        return 0;
    const size_t body = static_cast<size_t>(wanted - overhead);
    frame = Received(kRsctl, Body(type, body, fill));
    return parse(frame.data(), static_cast<int>(frame.size())) == wanted ? body : 0;
}

template <typename Record>
Parser ParserOf(int (*parse)(Record*, const unsigned char*, int))
{
    if (!parse)
        return {};
    return [parse](const unsigned char* frame, int length) {
        auto record = std::make_unique<Record>();
        return parse(record.get(), frame, length);
    };
}

// The frame's body at its full length: zero-filled, or the longest fill.
Bytes FullBody(const Parser& parse, unsigned char type, bool longest)
{
    if (!parse)
        return Body(type, 6, 0);
    unsigned char best = 0;
    size_t bestLength = WantedBody(parse, type, 0);
    for (unsigned char fill : kFills) {
        const size_t length = longest ? WantedBody(parse, type, fill) : 0;
        if (length > bestLength) {
            bestLength = length;
            best = fill;
        }
    }
    return Body(type, bestLength ? bestLength : 6, best);
}

void AddRecord(Bytes& seed, unsigned char rsctl, const Bytes& body)
{
    const size_t length = body.size() + 1;
    seed.push_back(fuzzsupport::kFeedFrame);
    seed.push_back(static_cast<unsigned char>(length >> 8));
    seed.push_back(static_cast<unsigned char>(length));
    seed.push_back(rsctl);
    seed.insert(seed.end(), body.begin(), body.end());
}

// The place in the region table of the item whose seeds are being written:
// the regions target's second byte.
size_t g_variantPlace = 0;

void WriteRegionsSeed(int laneItem, unsigned char rsctl, const Bytes& body)
{
    Bytes seed = {static_cast<unsigned char>(laneItem), static_cast<unsigned char>(g_variantPlace)};
    const Bytes frame = Received(rsctl, body);
    seed.insert(seed.end(), frame.begin(), frame.end());
    Write("regions", seed);
}

void WriteLaneSeeds(int item)
{
    struct Shape {
        unsigned char flags;  // lane-mode item and boxes, as the target reads them
        bool longest;
    };
    const Shape shapes[] = {{1 | 0x08, false}, {0 | 0x08 | 0x10 | 0x20, true}};
    for (const Shape& shape : shapes) {
        tradesetup::Connect(kRegionCount, item, shape.flags, 0xFF);
        const CRegionProtocol& unit = g_regionProtocol;
        const int laneItem = shape.flags & 7;
        Bytes seed = {static_cast<unsigned char>(item), static_cast<unsigned char>(kRegionCount), shape.flags, 0xFF};
        const auto add = [&](unsigned char rsctl, const Bytes& body) {
            AddRecord(seed, rsctl, body);
            WriteRegionsSeed(laneItem, rsctl, body);
        };
        add(kPowerOnRsctl, Body(0xB0, kB0Body, 0));
        add(kRsctl, FullBody(ParserOf(unit.ParseB2), 0xB2, shape.longest));
        add(kRsctl, FullBody(ParserOf(unit.ParseB3), 0xB3, shape.longest));
        add(kRsctl, FullBody(ParserOf(unit.ParseB4), 0xB4, shape.longest));
        add(kRsctl, FullBody(ParserOf(laneItem == 0 && unit.ParseB5Alt ? unit.ParseB5Alt : unit.ParseB5), 0xB5,
                             shape.longest));
        add(kRsctl, FullBody(ParserOf(unit.ParseB6), 0xB6, shape.longest));
        add(kRsctl, FullBody(ParserOf(unit.ParseB7), 0xB7, shape.longest));
        add(kRsctl, FullBody(ParserOf(unit.ParseB8), 0xB8, shape.longest));
        add(kRsctl, FullBody(ParserOf(unit.ParseB9), 0xB9, shape.longest));
        add(kRsctl, Body(0xBB, kBBBody, 0x11));
        Bytes bc = Body(0xBC, kBCBody, 0x22);
        bc[1] = static_cast<unsigned char>(kBCBody - 2);  // the zone count
        add(kRsctl, bc);
        Write("tradesession", seed);
    }
}

// The RSU of the F/E family as the seed writer plays it: each command sent
// gets the answer it asks for, at its full length, until the transaction
// ended or enough frames went by.
class FamilyRecorder {
public:
    explicit FamilyRecorder(Bytes* seed) : seed_(seed) {}

    int Sent(const unsigned char* body, int length)
    {
        lastSent_ = length > 0 ? body[0] : 0;
        return 0;
    }

    int Next(unsigned char* buffer, int* length)
    {
        const unsigned char state = g_byTradeState.load();
        const bool ended = answered_ > 0 && state == kTradeStateIdle && sawTrade_;
        if (++answered_ > kMostFrames || ended) {
            g_bTradeRun = 0;
            return -1;
        }
        sawTrade_ = sawTrade_ || state != kTradeStateIdle;
        Bytes body;
        const CRegionProtocol& unit = g_regionProtocol;
        switch (lastSent_) {
        case 0xF0:
            body = FamilyBody(0xE0, [&](const unsigned char* f, int n) { return Parse(unit.ParseE0, kE0RecordSize, f, n); });
            break;
        case 0xF8:
            body = FamilyBody(0xE8, [&](const unsigned char* f, int n) { return Parse(unit.ParseE8, kE8RecordSize, f, n); });
            break;
        case 0xF9: {
            const int step = state == kTradeStateIdle ? transparent::kStepReadTerminal
                                                      : (state == 11 ? transparent::kStepPsamChallenge : state);
            body = FamilyBody(0xE9, [&](const unsigned char* f, int n) { return Parse(unit.ParseE9, kE9RecordSize, step, f, n); });
            break;
        }
        case 0xF2:
            body = FamilyBody(0xE2, [&](const unsigned char* f, int n) { return Parse(unit.ParseE2, kE2RecordSize, state, f, n); });
            break;
        default:
            body = FamilyBody(0xE1, [&](const unsigned char* f, int n) { return Parse(unit.ParseE1, kE1RecordSize, f, n); });
            break;
        }
        AddRecord(*seed_, kRsctl, body);
        WriteRegionsSeed(1, kRsctl, body);
        const Bytes frame = Received(kRsctl, body);
        std::copy(frame.begin(), frame.end(), buffer);
        *length = static_cast<int>(frame.size());
        return 0;
    }

private:
    static constexpr int kMostFrames = 40;

    static int Parse(int (*parse)(unsigned char*, const unsigned char*, int), size_t size, const unsigned char* frame,
                     int length)
    {
        if (!parse)
            return 0;
        std::vector<unsigned char> record(size);
        return parse(record.data(), frame, length);
    }
    static int Parse(int (*parse)(unsigned char*, int, const unsigned char*, int), size_t size, int step,
                     const unsigned char* frame, int length)
    {
        if (!parse)
            return 0;
        std::vector<unsigned char> record(size);
        return parse(record.data(), step, frame, length);
    }

    // Type and zeros (every status 00) at the length the parser wants.
    static Bytes FamilyBody(unsigned char type, const Parser& parse)
    {
        const size_t length = WantedBody(parse, type, 0);
        Bytes body(length ? length : 8, 0x00);
        body[0] = type;
        return body;
    }

    Bytes* seed_;
    unsigned char lastSent_ = 0;
    int answered_ = 0;
    bool sawTrade_ = false;
};

void WriteFamilySeeds(int item)
{
    tradesetup::Connect(kRegionCount, item, 0, 0xFF);
    Bytes seed = {static_cast<unsigned char>(item), static_cast<unsigned char>(kRegionCount), 0, 0xFF};
    FamilyRecorder recorder(&seed);
    rsulink::SetFakeLink({[&](int, const unsigned char* body, int length) { return recorder.Sent(body, length); },
                          [&](int, int, unsigned char* buffer, int* length, int) { return recorder.Next(buffer, length); }});
    tradesetup::RunTrade(item);
    rsulink::SetFakeLink({});
    Write("tradesession", seed);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seedwriter <folder>\n");
        return 2;
    }
    g_folder = std::filesystem::absolute(argv[1]);
    tradesetup::PrepareProcess(&argc, &argv);
    for (const VariantDescriptor& variant : Variants()) {
        g_variantPlace = static_cast<size_t>(&variant - Variants().data());
        if (variant.family == Family::TransparentChannel)
            WriteFamilySeeds(variant.item);
        else
            WriteLaneSeeds(variant.item);
    }
    std::printf("%d seeds in %s\n", g_written, g_folder.c_str());
    return 0;
}
