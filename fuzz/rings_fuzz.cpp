// The rings the links fill and the copies out of them: a link's bytes cut
// into frames (serial assembler, TCP reassembler) and put into a frame ring
// of 500, taken by the trade thread's side through the link's receiver and
// copied, in the serial form of the installed variant, into the 1024-byte
// receive buffer; the listen port's bytes appended to the listen ring and
// scanned into air frames. Puts, takes and appends come in any order and
// size; a model of the ring says which frame each take must give.
//
// Input: flags (bit 0 one start byte, bits 1-7 where the listen ring's
// positions start), then operations: 0 serial bytes,
// 1 TCP bytes, 2 a frame put as it is, 3 a take, 4 listen bytes appended,
// 5 the listen ring scanned. A frame put as it is names its link first
// (bit 0 TCP). Bytes come as two length bytes and the bytes.

#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "airmon/listenframecutter.h"
#include "framelog/logdisplay.h"
#include "framelog/pendinglog.h"
#include "fuzz/fuzzsupport.h"
#include "link/framering.h"
#include "link/linkreceiver.h"
#include "link/listenring.h"
#include "link/netframe.h"
#include "link/serialframe.h"
#include "platform/frameview.h"

using namespace airmon;

namespace {

using rsulink::kMaxFrameBytes;

// The ring of 500 frames is too large to build for every input: one for the
// whole run, emptied before each.
rsulink::FrameRing g_ring;

// The rest lives for one input: what an input allocates it frees again,
// so the leak check sees a leak only where there is one.
struct Rings {
    rsulink::FrameRing& ring = g_ring;
    rsulink::LinkReceiver receiver{&g_ring};
    rsulink::SerialFrameAssembler assembler;
    rsulink::NetFrameReassembler reassembler;
    // What the ring holds, oldest first, as the trade thread must find it,
    // and whether each frame came from the TCP link.
    struct Held {
        std::vector<unsigned char> bytes;
        bool net = false;
    };
    std::deque<Held> model;
};

// Bytes in an allocation of exactly their count.
struct Chunk {
    std::unique_ptr<unsigned char[]> bytes;
    int length = 0;
};

Chunk Bytes(fuzzsupport::InputReader& input, size_t most)
{
    size_t wanted = static_cast<size_t>(input.Byte()) << 8;
    wanted = (wanted | input.Byte()) % (most + 1);
    std::vector<unsigned char> taken;
    while (taken.size() < wanted && !input.Empty())
        taken.push_back(input.Byte());
    Chunk chunk{std::unique_ptr<unsigned char[]>(new unsigned char[taken.size() + 1]), static_cast<int>(taken.size())};
    std::copy(taken.begin(), taken.end(), chunk.bytes.get());
    return chunk;
}

void Put(Rings& rings, const unsigned char* frame, int length, bool net)
{
    rings.ring.Put(frame, length, {});
    if (length <= 0 || length > kMaxFrameBytes)
        return;
    rings.model.push_back({std::vector<unsigned char>(frame, frame + length), net});
    if (rings.model.size() > static_cast<size_t>(rsulink::FrameRing::kSlots))
        rings.model.pop_front();
}

// The trade thread's side of a link: the oldest frame out of the receiver
// into a buffer of the link's frame size, then in serial form into the
// receive buffer, as the serial and TCP receives copy it.
void Take(Rings& rings, bool singleByteStx)
{
    const std::unique_ptr<unsigned char[]> raw(new unsigned char[kMaxFrameBytes]);
    int rawLength = -1;
    const bool taken = rings.receiver.Take(raw.get(), &rawLength, nullptr, 0);
    FUZZ_CHECK(taken == !rings.model.empty());
    if (!taken)
        return;
    const std::vector<unsigned char> expected = std::move(rings.model.front().bytes);
    const bool net = rings.model.front().net;
    rings.model.pop_front();
    FUZZ_CHECK(rawLength == static_cast<int>(expected.size()));
    FUZZ_CHECK(std::memcmp(raw.get(), expected.data(), expected.size()) == 0);

    unsigned char frame[kMaxFrameBytes];
    int frameLength = -1;
    const int result = net ? rsulink::NetFrameToSerial(raw.get(), rawLength, frame, &frameLength, singleByteStx)
                                 : rsulink::SerialUnpackFrame(raw.get(), rawLength, frame, &frameLength, singleByteStx);
    if (result != 0)
        return;
    FUZZ_CHECK(frameLength > 0 && frameLength <= static_cast<int>(kRecvBufferSize));
    const std::unique_ptr<unsigned char[]> buffer(new unsigned char[kRecvBufferSize]);
    std::memcpy(buffer.get(), frame, static_cast<size_t>(frameLength));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::InputReader input(data, size);
    const uint8_t flags = input.Byte();
    const bool singleByteStx = (flags & 1) != 0;
    g_ring.Clear();
    Rings rings;
    {
        std::lock_guard lock(rsulink::g_listenRing.mutex);
        // Wherever earlier bytes left the ring: a start near its end wraps
        // after a few appends.
        const int start = (flags >> 1) * (rsulink::kListenRingUsable / 127);
        rsulink::g_listenRing.readPos = start;
        rsulink::g_listenRing.writePos = start;
    }
    ListenFrameCutter cutter([](const unsigned char* frame, int length) {
        FUZZ_CHECK(frame != nullptr && length >= 2 && length <= ListenFrameCutter::kFrameBytes);
        FUZZ_CHECK(frame[0] == 0xFF && frame[length - 1] == 0xFF);
    });
    while (!input.Empty()) {
        switch (input.Byte() % 6) {
        case 0: {
            const Chunk chunk = Bytes(input, 4096);
            for (int i = 0; i < chunk.length; ++i) {
                if (rings.assembler.Feed(chunk.bytes[static_cast<size_t>(i)], singleByteStx))
                    Put(rings, rings.assembler.frame(), rings.assembler.length(), false);
            }
            break;
        }
        case 1: {
            const Chunk chunk = Bytes(input, 4096);
            rings.reassembler.Append(chunk.bytes.get(), static_cast<size_t>(chunk.length),
                                     [&rings](const unsigned char* frame, int length) { Put(rings, frame, length, true); });
            break;
        }
        case 2: {
            const bool net = (input.Byte() & 1) != 0;
            const Chunk chunk = Bytes(input, kMaxFrameBytes + 8);
            Put(rings, chunk.bytes.get(), chunk.length, net);
            break;
        }
        case 3:
            Take(rings, singleByteStx);
            break;
        case 4: {
            const Chunk chunk = Bytes(input, 2 * rsulink::kListenRingBytes);
            rsulink::AppendListenRing(chunk.bytes.get(), chunk.length);
            break;
        }
        default:
            ScanListenRing(cutter);
            break;
        }
    }
    // The scan's error line would otherwise wait for a window.
    static_cast<void>(framelog::TakeDisplayLines());
    framelog::detail::DropPendingLog();
    return 0;
}
