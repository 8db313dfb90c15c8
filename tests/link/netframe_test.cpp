/*
 * Checks the TCP form of a frame in both directions: building it from a body, turning a received
 * one into the serial form, and cutting frames out of a byte stream. A frame is FF FF 00, the
 * RSCTL, a four-byte length with the high byte first, the body and a two-byte CRC. NetFrame builds
 * the input for most of the later tests, so a fault in BuildNetFrame shows up in those as well.
 * Reassemble feeds a NetFrameReassembler, which keeps unfinished bytes between calls.
 */
#include "link/netframe.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;
using rsulink::NetFrameReassembler;

Bytes NetFrame(const Bytes& body, unsigned char rsctl)
{
    rsulink::OutgoingFrame frame;
    EXPECT_TRUE(rsulink::BuildNetFrame(body.data(), static_cast<int>(body.size()), rsctl, frame));
    return Bytes(frame.wire.begin(), frame.wire.begin() + frame.wireLength);
}

Bytes Join(std::initializer_list<Bytes> parts)
{
    // Glues frames and noise into one piece, so that a single Append sees them together.
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(Crc16X25, MatchesTheCheckValue)
{
    // These nine digits are the customary check input for a CRC, and 906E is the published result
    // for X-25. It includes the final inversion; without that step the result would be 6F91.
    const char* text = "123456789";
    EXPECT_EQ(rsulink::Crc16X25(0xFFFF, reinterpret_cast<const unsigned char*>(text), std::strlen(text)), 0x906E);
}

TEST(BuildNetFrame, FramesTheFirstAntennaOn)
{
    rsulink::OutgoingFrame frame;
    const unsigned char body[] = {0x4C, 0x01};
    // The length field counts the body alone, here 00 00 00 02. The image keeps the start bytes,
    // RSCTL, body and CRC but leaves out the 00 and the length, which makes it 7 bytes against 12
    // on the wire.
    ASSERT_TRUE(rsulink::BuildNetFrame(body, 2, 0x15, frame));
    EXPECT_EQ(Bytes(frame.wire.begin(), frame.wire.begin() + frame.wireLength),
              (Bytes{0xFF, 0xFF, 0x00, 0x15, 0x00, 0x00, 0x00, 0x02, 0x4C, 0x01, 0x8D, 0xEE}));
    EXPECT_EQ(Bytes(frame.image.begin(), frame.image.begin() + frame.imageLength),
              (Bytes{0xFF, 0xFF, 0x15, 0x4C, 0x01, 0x8D, 0xEE}));
}

TEST(BuildNetFrame, TakesBodiesUpTo1014Bytes)
{
    rsulink::OutgoingFrame frame;
    // Eight bytes of head, 1014 of body and two of CRC make exactly 1024. One more body byte would
    // give 1025, which is refused.
    Bytes body(1014, 0xFF);  // no escaping on TCP
    EXPECT_TRUE(rsulink::BuildNetFrame(body.data(), 1014, 0x15, frame));
    EXPECT_EQ(frame.wireLength, 1024);
    body.push_back(0);
    EXPECT_FALSE(rsulink::BuildNetFrame(body.data(), 1015, 0x15, frame));
}

TEST(NetFrameToSerial, GivesTheSerialFormOfTheInstalledVariant)
{
    // The conversion drops the 00, the length and the CRC and closes the frame with a BCC and FF.
    // The BCC is the XOR of RSCTL and body: 80 ^ B0 ^ 00 = 30.
    const Bytes frame = NetFrame({0xB0, 0x00}, 0x80);
    unsigned char out[1024];
    int length = 0;
    ASSERT_EQ(rsulink::NetFrameToSerial(frame.data(), static_cast<int>(frame.size()), out, &length, false), 0);
    EXPECT_EQ(Bytes(out, out + length), (Bytes{0xFF, 0xFF, 0x80, 0xB0, 0x00, 0x30, 0xFF}));
    ASSERT_EQ(rsulink::NetFrameToSerial(frame.data(), static_cast<int>(frame.size()), out, &length, true), 0);
    EXPECT_EQ(Bytes(out, out + length), (Bytes{0xFF, 0x80, 0xB0, 0x00, 0x30, 0xFF}));
    EXPECT_EQ(out[2], 0xB0);  // the type byte where a one-start variant looks
}

TEST(NetFrameToSerial, RefusesDamagedFrames)
{
    const Bytes good = NetFrame({0xB0, 0x00}, 0x80);
    Bytes badCrc = good;
    badCrc.at(badCrc.size() - 1) ^= 0x01;
    Bytes hugeLength = good;
    // Byte 4 is the highest byte of the length, so the frame now announces 7F000002 bytes while
    // holding two.
    hugeLength[4] = 0x7F;
    const Bytes cut(good.begin(), good.end() - 1);
    for (const Bytes& frame : {badCrc, hugeLength, cut, Bytes{0x00, 0x01, 0x02}}) {
        unsigned char out[1024];
        int length = 0;
        EXPECT_EQ(rsulink::NetFrameToSerial(frame.data(), static_cast<int>(frame.size()), out, &length, false), -1);
    }
}

// Feeds the stream in the given pieces and returns the frames in the order
// they came out.
std::vector<Bytes> Reassemble(NetFrameReassembler& reassembler, const std::vector<Bytes>& pieces)
{
    // The reassembler belongs to the caller, so bytes left over from one call are still there in
    // the next. Frames are copied inside the callback.
    std::vector<Bytes> frames;
    for (const Bytes& piece : pieces)
        reassembler.Append(piece.data(), piece.size(),
                           [&](const unsigned char* frame, int length) { frames.emplace_back(frame, frame + length); });
    return frames;
}

TEST(NetFrameReassembler, HandsOnWholeFramesHoweverTheStreamIsCut)
{
    const Bytes a = NetFrame({0xB0, 0x00, 0x11}, 0x80);
    const Bytes b = NetFrame({0xB2, 0xFF, 0xFF, 0x00, 0x00}, 0x81);  // FF FF inside the body
    const Bytes both = Join({a, b});
    // Every cut of the two frames into two reads.
    for (size_t cut = 0; cut <= both.size(); ++cut) {
        // The frames are 13 and 15 bytes long, so the cut runs from 0 to 28. The two outermost
        // cuts also feed an empty piece.
        SCOPED_TRACE(cut);
        NetFrameReassembler reassembler;
        const std::vector<Bytes> frames =
            Reassemble(reassembler, {Bytes(both.begin(), both.begin() + static_cast<long>(cut)),
                                     Bytes(both.begin() + static_cast<long>(cut), both.end())});
        EXPECT_EQ(frames, (std::vector<Bytes>{a, b}));
        EXPECT_EQ(reassembler.pending(), 0u);
    }
    // One byte per read.
    NetFrameReassembler reassembler;
    std::vector<Bytes> bytes;
    for (unsigned char byte : both)
        bytes.push_back({byte});
    EXPECT_EQ(Reassemble(reassembler, bytes), (std::vector<Bytes>{a, b}));
}

TEST(NetFrameReassembler, PassesOverNoiseAndDamagedFrames)
{
    const Bytes a = NetFrame({0xB0, 0x00}, 0x80);
    const Bytes b = NetFrame({0xB3, 0x00, 0x01}, 0x81);
    Bytes badCrc = NetFrame({0xB4, 0x00}, 0x82);
    // Index 9 is the second body byte, after eight bytes of head and the B4. The length stays
    // right, so it is the CRC that gives the damage away.
    badCrc[9] ^= 0x40;
    struct Case {
        const char* name;
        std::vector<Bytes> pieces;
    };
    // In the runs of FF, the real start is the last FF FF pair before the 00. In the last case the
    // first piece ends after one length byte; the length turns out to be 00100000, far over the
    // limit, once the second piece supplies the rest.
    const Case cases[] = {
        {"noise between frames", {Join({{0x12, 0x34}, a, {0x00, 0xFE, 0xFF, 0x56}, b, {0x77}})}},
        {"runs of FF before a frame", {Join({{0xFF, 0xFF, 0xFF}, a, {0xFF}, b})}},
        {"a frame with a bad CRC", {Join({a, badCrc, b})}},
        {"a start with an impossible length", {Join({{0xFF, 0xFF, 0x00, 0x80, 0x7F, 0xFF, 0xFF, 0xFF}, a, b})}},
        {"a start with an impossible length, cut", {{0xFF, 0xFF, 0x00, 0x80, 0x00}, Join({{0x10, 0x00, 0x00}, a}), b}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NetFrameReassembler reassembler;
        EXPECT_EQ(Reassemble(reassembler, c.pieces), (std::vector<Bytes>{a, b}));
    }
}

// Noise that looks like the head of a long frame must not hold back a real
// frame that follows it when nothing more comes.
TEST(NetFrameReassembler, AFalseStartDoesNotHoldBackTheNextFrame)
{
    const Bytes a = NetFrame({0xB0, 0x00}, 0x80);
    NetFrameReassembler reassembler;
    // The false head announces 0100, or 256, body bytes and so a frame of 266 bytes, but just 20
    // bytes arrive. The 12 bytes of the real frame must be found inside that span.
    const std::vector<Bytes> frames =
        Reassemble(reassembler, {Join({{0xFF, 0xFF, 0x00, 0x80, 0x00, 0x00, 0x01, 0x00}, a})});
    EXPECT_EQ(frames, std::vector<Bytes>{a});
}

// A frame whose announced length has not all arrived is held, never read
// past what arrived, and completed by the next read.
TEST(NetFrameReassembler, HoldsAnIncompleteFrameUntilItsTailArrives)
{
    // The frame is 310 bytes long: 8 of head, 300 of body and 2 of CRC. The pieces bring 8, 301
    // and 1 bytes, so 309 are pending before the last one.
    const Bytes a = NetFrame(Bytes(300, 0x5A), 0x80);
    NetFrameReassembler reassembler;
    EXPECT_TRUE(Reassemble(reassembler, {Bytes(a.begin(), a.begin() + 8)}).empty());
    EXPECT_TRUE(Reassemble(reassembler, {Bytes(a.begin() + 8, a.end() - 1)}).empty());
    EXPECT_EQ(reassembler.pending(), a.size() - 1);
    EXPECT_EQ(Reassemble(reassembler, {Bytes(a.end() - 1, a.end())}), std::vector<Bytes>{a});
}

}  // namespace
