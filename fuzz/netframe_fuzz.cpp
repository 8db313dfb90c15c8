// What the TCP socket delivers, cut into reads of any size: the reassembly
// hands on whole frames with a good CRC only, holds back less than a frame,
// and each frame it hands on converts to the serial form within 1024 bytes.
// A frame the bench framed itself comes back whole however it was cut.

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "fuzz/fuzzsupport.h"
#include "link/netframe.h"

namespace {

using rsulink::kMaxFrameBytes;

// Read sizes from 1 to 64 bytes, drawn from the input's seed byte.
class ReadSizes {
public:
    explicit ReadSizes(uint8_t seed) : state_(seed * 2654435761u + 1u) {}
    size_t Next()
    {
        state_ = state_ * 1103515245u + 12345u;
        return 1 + (state_ >> 16) % 64;
    }

private:
    uint32_t state_;
};

void CheckFrame(const unsigned char* frame, int length, bool singleByteStx)
{
    FUZZ_CHECK(length >= rsulink::kNetFrameOverhead && length <= kMaxFrameBytes);
    // A copy of exactly the frame, so a read past it is caught.
    const std::vector<unsigned char> copy(frame, frame + length);
    std::array<unsigned char, kMaxFrameBytes> out{};
    int outLength = -1;
    FUZZ_CHECK(rsulink::NetFrameToSerial(copy.data(), length, out.data(), &outLength, singleByteStx) == 0);
    const int bodyLength = length - rsulink::kNetFrameOverhead;
    FUZZ_CHECK(outLength == bodyLength + (singleByteStx ? 4 : 5));
    FUZZ_CHECK(std::equal(copy.begin() + 8, copy.begin() + 8 + bodyLength, out.begin() + (singleByteStx ? 2 : 3)));
}

// Feeds bytes in reads of the drawn sizes; returns the frames handed on.
std::vector<std::vector<unsigned char>> Reassemble(const unsigned char* bytes, size_t count, uint8_t seed,
                                                   bool singleByteStx)
{
    std::vector<std::vector<unsigned char>> frames;
    rsulink::NetFrameReassembler reassembler;
    ReadSizes sizes(seed);
    for (size_t at = 0; at < count;) {
        const size_t read = std::min(sizes.Next(), count - at);
        reassembler.Append(bytes + at, read, [&](const unsigned char* frame, int length) {
            CheckFrame(frame, length, singleByteStx);
            frames.emplace_back(frame, frame + length);
        });
        // Only the start of one frame may wait for its tail.
        FUZZ_CHECK(reassembler.pending() < static_cast<size_t>(kMaxFrameBytes));
        at += read;
    }
    return frames;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::InputReader input(data, size);
    const uint8_t flags = input.Byte();
    const uint8_t seed = input.Byte();
    const bool singleByteStx = (flags & 1) != 0;
    const std::string_view stream = input.Rest();
    const auto* bytes = reinterpret_cast<const unsigned char*>(stream.data());

    Reassemble(bytes, stream.size(), seed, singleByteStx);

    // A raw read as NetRecvFrame converts it, from a copy of its exact size.
    {
        const std::vector<unsigned char> raw(bytes, bytes + stream.size());
        std::array<unsigned char, kMaxFrameBytes> out{};
        int outLength = -1;
        if (rsulink::NetFrameToSerial(raw.data(), static_cast<int>(raw.size()), out.data(), &outLength, singleByteStx) == 0)
            FUZZ_CHECK(outLength >= 4 && outLength <= kMaxFrameBytes);
    }

    rsulink::OutgoingFrame sent;
    if (!rsulink::BuildNetFrame(bytes, static_cast<int>(stream.size()), static_cast<unsigned char>(flags >> 1), sent))
        return 0;
    // A good frame further on shows a waiting start to be noise, so a frame
    // that holds another start pair may be cut there: the round trip is for
    // frames with their own start pair only.
    const auto wireEnd = sent.wire.cbegin() + sent.wireLength;
    if (std::search_n(sent.wire.cbegin() + 1, wireEnd, 2, rsulink::kFrameMark) != wireEnd)
        return 0;
    const auto frames = Reassemble(sent.wire.data(), static_cast<size_t>(sent.wireLength), seed, singleByteStx);
    FUZZ_CHECK(frames.size() == 1);
    FUZZ_CHECK(std::equal(frames[0].begin(), frames[0].end(), sent.wire.begin(), sent.wire.begin() + sent.wireLength) &&
               frames[0].size() == static_cast<size_t>(sent.wireLength));
    return 0;
}
