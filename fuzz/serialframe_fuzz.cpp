// The trade port's byte stream: cut into frames as the serial link does,
// each frame unescaped and checked. Whatever arrives, a frame stays inside
// its 1024 bytes, and a frame the bench itself framed comes back as it was.

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "fuzz/fuzzsupport.h"
#include "link/serialframe.h"

namespace {

using rsulink::kMaxFrameBytes;

// Unpacks one assembled frame from a copy of exactly its length, so a read
// past the frame is caught, and checks what comes out.
void CheckAssembled(const unsigned char* assembled, int length, bool singleByteStx)
{
    const std::vector<unsigned char> frame(assembled, assembled + length);
    std::array<unsigned char, kMaxFrameBytes> out{};
    int outLength = -1;
    if (rsulink::SerialUnpackFrame(frame.data(), length, out.data(), &outLength, singleByteStx) != 0)
        return;
    const int starts = singleByteStx ? 1 : 2;
    // Start bytes, RSCTL, BCC and end byte at least.
    FUZZ_CHECK(outLength >= starts + 3 && outLength <= kMaxFrameBytes);
    FUZZ_CHECK(out[0] == rsulink::kFrameMark && out[static_cast<size_t>(outLength - 1)] == rsulink::kFrameMark);
    const int bodyLength = outLength - starts - 3;
    const unsigned char rsctl = out[static_cast<size_t>(starts)];
    FUZZ_CHECK(rsulink::FrameBcc(rsctl, out.data() + starts + 1, bodyLength) == out[static_cast<size_t>(outLength - 2)]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::InputReader input(data, size);
    const uint8_t flags = input.Byte();
    const bool singleByteStx = (flags & 1) != 0;
    const std::string_view stream = input.Rest();

    rsulink::SerialFrameAssembler assembler;
    for (char c : stream) {
        if (!assembler.Feed(static_cast<unsigned char>(c), singleByteStx))
            continue;
        FUZZ_CHECK(assembler.length() >= 2 && assembler.length() <= kMaxFrameBytes);
        CheckAssembled(assembler.frame(), assembler.length(), singleByteStx);
    }

    // The same bytes as a body the bench sends: framed, cut and unpacked
    // they give the image that the frame log shows. RSCTL goes out unescaped,
    // so the round trip holds for the values an RSU uses, never FF or FE.
    unsigned char rsctl = static_cast<unsigned char>(flags >> 1);
    if (rsctl >= rsulink::kEscapeMark)
        rsctl = 0x18;
    rsulink::OutgoingFrame sent;
    const auto* body = reinterpret_cast<const unsigned char*>(stream.data());
    if (!rsulink::BuildSerialFrame(body, static_cast<int>(stream.size()), rsctl, singleByteStx, sent))
        return 0;
    FUZZ_CHECK(sent.wireLength <= kMaxFrameBytes && sent.imageLength == static_cast<int>(stream.size()) + (singleByteStx ? 4 : 5));

    rsulink::SerialFrameAssembler receiver;
    int frames = 0;
    for (int i = 0; i < sent.wireLength; ++i) {
        if (!receiver.Feed(sent.wire[static_cast<size_t>(i)], singleByteStx))
            continue;
        ++frames;
        std::array<unsigned char, kMaxFrameBytes> out{};
        int outLength = -1;
        FUZZ_CHECK(rsulink::SerialUnpackFrame(receiver.frame(), receiver.length(), out.data(), &outLength, singleByteStx) == 0);
        FUZZ_CHECK(outLength == sent.imageLength);
        FUZZ_CHECK(std::equal(out.begin(), out.begin() + outLength, sent.image.begin()));
    }
    FUZZ_CHECK(frames == 1);
    return 0;
}
