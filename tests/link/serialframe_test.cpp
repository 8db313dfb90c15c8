/*
 * Checks the serial form of a frame: start bytes, RSCTL, body, a BCC and a closing FF.
 * BuildSerialFrame gives both the escaped wire bytes and an unescaped image; SerialFrameAssembler
 * cuts escaped frames out of a byte stream, and SerialUnpackFrame checks one and undoes its
 * escapes. On the wire an FF after the start is sent as FE 01 and an FE as FE 00, which leaves a
 * bare FF free to mark the end. The single flag chooses between one and two start bytes. The round
 * trip test runs the three steps in that order and expects the image back.
 */
#include "link/serialframe.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;
using rsulink::BuildSerialFrame;
using rsulink::OutgoingFrame;
using rsulink::SerialFrameAssembler;
using rsulink::SerialUnpackFrame;

// The arrays in OutgoingFrame are larger than most frames, so the comparison stops at the length
// that goes with them.
Bytes Wire(const OutgoingFrame& frame) { return Bytes(frame.wire.begin(), frame.wire.begin() + frame.wireLength); }
Bytes Image(const OutgoingFrame& frame) { return Bytes(frame.image.begin(), frame.image.begin() + frame.imageLength); }

// One body with the two results expected from it. Wire and image differ just where a byte had to
// be escaped.
struct BuildCase {
    const char* name;
    Bytes body;
    unsigned char rsctl;
    bool singleByteStx;
    Bytes wire;
    Bytes image;
};

TEST(BuildSerialFrame, FramesEscapesAndImages)
{
    // The BCC is the XOR of RSCTL and body, taken before escaping: 81 ^ 4C ^ 01 = CC. It is
    // escaped like the body, so 81 ^ 7E = FF goes out as FE 01 and 81 ^ 7F = FE as FE 00.
    const BuildCase cases[] = {
        {"antenna on, first frame", {0x4C, 0x01}, 0x81, false, {0xFF, 0xFF, 0x81, 0x4C, 0x01, 0xCC, 0xFF},
         {0xFF, 0xFF, 0x81, 0x4C, 0x01, 0xCC, 0xFF}},
        {"one start byte", {0x4C, 0x01}, 0x81, true, {0xFF, 0x81, 0x4C, 0x01, 0xCC, 0xFF},
         {0xFF, 0x81, 0x4C, 0x01, 0xCC, 0xFF}},
        {"FF and FE in the body", {0xC1, 0xFF, 0xFE}, 0x81, false,
         {0xFF, 0xFF, 0x81, 0xC1, 0xFE, 0x01, 0xFE, 0x00, 0x41, 0xFF},
         {0xFF, 0xFF, 0x81, 0xC1, 0xFF, 0xFE, 0x41, 0xFF}},
        {"BCC of FF", {0x7E}, 0x81, false, {0xFF, 0xFF, 0x81, 0x7E, 0xFE, 0x01, 0xFF},
         {0xFF, 0xFF, 0x81, 0x7E, 0xFF, 0xFF}},
        {"BCC of FE", {0x7F}, 0x81, false, {0xFF, 0xFF, 0x81, 0x7F, 0xFE, 0x00, 0xFF},
         {0xFF, 0xFF, 0x81, 0x7F, 0xFE, 0xFF}},
    };
    for (const BuildCase& c : cases) {
        SCOPED_TRACE(c.name);
        OutgoingFrame frame;
        ASSERT_TRUE(BuildSerialFrame(c.body.data(), static_cast<int>(c.body.size()), c.rsctl, c.singleByteStx, frame));
        EXPECT_EQ(Wire(frame), c.wire);
        EXPECT_EQ(Image(frame), c.image);
    }
}

TEST(BuildSerialFrame, RefusesWhatCannotFitInto1024Bytes)
{
    OutgoingFrame frame;
    Bytes body(1019, 0x11);  // 2 + 1 + 1019 + BCC + FF = 1024
    body[0] = 0x10;          // keeps the BCC clear of FF and FE
    // The 1018 bytes of 11 cancel out in pairs, leaving 81 ^ 10 = 91 as a BCC that takes one byte.
    // A BCC that needed escaping would push the frame to 1025.
    EXPECT_TRUE(BuildSerialFrame(body.data(), static_cast<int>(body.size()), 0x81, false, frame));
    EXPECT_EQ(frame.wireLength, 1024);

    body.push_back(0x11);
    EXPECT_FALSE(BuildSerialFrame(body.data(), static_cast<int>(body.size()), 0x81, false, frame));

    // The limit applies to the escaped length. These 511 bytes would fit as they are, but the
    // frame comes to 2 + 1 + 1022 + 1 + 1 = 1027.
    const Bytes escapesTooMany(511, 0xFF);  // 1022 bytes once escaped
    EXPECT_FALSE(BuildSerialFrame(escapesTooMany.data(), 511, 0x81, false, frame));
    EXPECT_FALSE(BuildSerialFrame(nullptr, 2, 0x81, false, frame));
}

TEST(SerialUnpackFrame, UndoesEscapesIntoTheInstalledStartForm)
{
    struct Case {
        const char* name;
        Bytes in;
        bool singleByteStx;
        Bytes out;
    };
    // The flag decides how many start bytes come out, whatever number was read. The last two cases
    // therefore lose one FF and gain one.
    const Case cases[] = {
        {"plain", {0xFF, 0xFF, 0x80, 0xB0, 0x00, 0x30, 0xFF}, false, {0xFF, 0xFF, 0x80, 0xB0, 0x00, 0x30, 0xFF}},
        {"escapes", {0xFF, 0xFF, 0x81, 0xC1, 0xFE, 0x01, 0xFE, 0x00, 0x41, 0xFF}, false,
         {0xFF, 0xFF, 0x81, 0xC1, 0xFF, 0xFE, 0x41, 0xFF}},
        {"escaped BCC", {0xFF, 0xFF, 0x81, 0x7E, 0xFE, 0x01, 0xFF}, false, {0xFF, 0xFF, 0x81, 0x7E, 0xFF, 0xFF}},
        {"one start byte", {0xFF, 0x80, 0xB0, 0x00, 0x30, 0xFF}, true, {0xFF, 0x80, 0xB0, 0x00, 0x30, 0xFF}},
        {"two read, one installed", {0xFF, 0xFF, 0x80, 0xB0, 0x00, 0x30, 0xFF}, true, {0xFF, 0x80, 0xB0, 0x00, 0x30, 0xFF}},
        {"one read, two installed", {0xFF, 0x80, 0xB0, 0x00, 0x30, 0xFF}, false, {0xFF, 0xFF, 0x80, 0xB0, 0x00, 0x30, 0xFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        unsigned char out[1024];
        int length = 0;
        ASSERT_EQ(SerialUnpackFrame(c.in.data(), static_cast<int>(c.in.size()), out, &length, c.singleByteStx), 0);
        EXPECT_EQ(Bytes(out, out + length), c.out);
    }
}

TEST(SerialUnpackFrame, DropsBadFrames)
{
    struct Case {
        const char* name;
        Bytes in;
    };
    // In the FE 05 case the BCC should be 81 ^ 7E = FF. Reading any odd byte after FE as FF would
    // make the check match, so the frame fails only if the second byte is tested for exactly 00 or
    // 01.
    const Case cases[] = {
        {"wrong BCC", {0xFF, 0xFF, 0x80, 0xB0, 0x00, 0x31, 0xFF}},
        {"FE before the end byte", {0xFF, 0xFF, 0x80, 0xB0, 0x00, 0x30, 0xFE, 0xFF}},
        {"FE followed by 02", {0xFF, 0xFF, 0x80, 0xB0, 0xFE, 0x02, 0x30, 0xFF}},
        {"FE followed by 05 (would read as FF)", {0xFF, 0xFF, 0x81, 0x7E, 0xFE, 0x05, 0xFF}},
        {"bare FF inside", {0xFF, 0xFF, 0x80, 0xB0, 0xFF, 0x30, 0xFF}},
        {"no room for a BCC", {0xFF, 0xFF, 0x80, 0xFF}},
        {"nothing but start and end", {0xFF, 0xFF, 0xFF}},
        {"no start byte", {0x00, 0xFF, 0x80, 0xB0, 0x00, 0x30, 0xFF}},
        {"no end byte", {0xFF, 0xFF, 0x80, 0xB0, 0x00, 0x30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        unsigned char out[1024];
        // An arbitrary value that no frame could produce, so that a refused frame can be seen to
        // leave the length alone.
        int length = 12345;
        EXPECT_EQ(SerialUnpackFrame(c.in.data(), static_cast<int>(c.in.size()), out, &length, false), -1);
        EXPECT_EQ(length, 12345);
    }
}

// Every body, whatever its bytes, comes back unchanged through framing,
// assembly and unpacking.
TEST(SerialFrame, RandomBodiesSurviveTheRoundTrip)
{
    // The fixed seed gives the same bodies on each run, so a failing round can be repeated.
    std::mt19937 random(20240305);
    for (int round = 0; round < 300; ++round) {
        const bool single = round % 2 == 1;
        // Bodies are 1 to 60 bytes long. About one byte in four is forced to FE or FF, since
        // evenly spread values would seldom need an escape.
        Bytes body(1 + random() % 60);
        for (unsigned char& byte : body)
            byte = static_cast<unsigned char>(random() % 4 == 0 ? 0xFE + random() % 2 : random());
        // The remainder lies between 00 and FD. An RSCTL of FF would look like one more start
        // byte, and FE like the beginning of an escape.
        const unsigned char rsctl = static_cast<unsigned char>(random() % 0xFE);

        OutgoingFrame frame;
        ASSERT_TRUE(BuildSerialFrame(body.data(), static_cast<int>(body.size()), rsctl, single, frame));
        SerialFrameAssembler assembler;
        int completed = 0;
        for (int i = 0; i < frame.wireLength; ++i) {
            // Feed returns true on the byte that completes a frame, and the frame is unpacked
            // before the next byte goes in.
            if (!assembler.Feed(frame.wire[static_cast<size_t>(i)], single))
                continue;
            ++completed;
            unsigned char out[1024];
            int length = 0;
            ASSERT_EQ(SerialUnpackFrame(assembler.frame(), assembler.length(), out, &length, single), 0);
            EXPECT_EQ(Bytes(out, out + length), Image(frame));
        }
        // Zero would mean a missed end byte, and two would mean that an escaped FF or FE in the
        // body had been taken for a frame end.
        EXPECT_EQ(completed, 1);
    }
}

std::vector<Bytes> Assemble(const Bytes& stream, bool single, SerialFrameAssembler& assembler)
{
    // The assembler is the caller's, so what one stream leaves in it carries over into the next
    // call. A frame is copied as soon as Feed reports it, because feeding goes on with the same
    // assembler.
    std::vector<Bytes> frames;
    for (unsigned char byte : stream)
        if (assembler.Feed(byte, single))
            frames.emplace_back(assembler.frame(), assembler.frame() + assembler.length());
    return frames;
}

TEST(SerialFrameAssembler, CutsFramesOutOfTheStream)
{
    struct Case {
        const char* name;
        bool single;
        Bytes stream;
        std::vector<Bytes> frames;
    };
    // The frames come out still escaped and framed. In the back to back case three FF meet: the
    // first ends one frame and the other two start the next.
    const Case cases[] = {
        {"extra start bytes collapse", false, {0xFF, 0xFF, 0xFF, 0xFF, 0x80, 0xB0, 0x00, 0x30, 0xFF},
         {{0xFF, 0xFF, 0x80, 0xB0, 0x00, 0x30, 0xFF}}},
        {"one start byte", true, {0xFF, 0x80, 0xB0, 0x00, 0x30, 0xFF}, {{0xFF, 0x80, 0xB0, 0x00, 0x30, 0xFF}}},
        {"noise before and between", false,
         {0x12, 0x34, 0xFF, 0xFF, 0x80, 0xB0, 0x00, 0x30, 0xFF, 0x56, 0xFE, 0xFF, 0xFF, 0x81, 0xB1, 0x30, 0xFF},
         {{0xFF, 0xFF, 0x80, 0xB0, 0x00, 0x30, 0xFF}, {0xFF, 0xFF, 0x81, 0xB1, 0x30, 0xFF}}},
        {"a lone start byte spoils only itself", false,
         {0xFF, 0x12, 0xFF, 0xFF, 0x80, 0xB0, 0x00, 0x30, 0xFF}, {{0xFF, 0xFF, 0x80, 0xB0, 0x00, 0x30, 0xFF}}},
        {"back to back", false,
         {0xFF, 0xFF, 0x80, 0x30, 0x00, 0xB0, 0xFF, 0xFF, 0xFF, 0x81, 0xB1, 0x30, 0xFF},
         {{0xFF, 0xFF, 0x80, 0x30, 0x00, 0xB0, 0xFF}, {0xFF, 0xFF, 0x81, 0xB1, 0x30, 0xFF}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SerialFrameAssembler assembler;
        EXPECT_EQ(Assemble(c.stream, c.single, assembler), c.frames);
    }
}

TEST(SerialFrameAssembler, A1024ByteFrameIsTheLongest)
{
    Bytes longest = {0xFF, 0xFF, 0x80};
    // Three bytes are there already, so the resize adds 1020 of 11 and the closing FF is byte
    // 1024.
    longest.resize(1023, 0x11);
    longest.push_back(0xFF);
    SerialFrameAssembler assembler;
    const std::vector<Bytes> accepted = Assemble(longest, false, assembler);
    ASSERT_EQ(accepted.size(), 1u);
    EXPECT_EQ(accepted[0].size(), 1024u);

    // 1024 bytes from the start and no end: dropped, and the next frame is
    // cut cleanly.
    Bytes overlong = {0xFF, 0xFF, 0x80};
    // No FF has come by byte 1024, so the frame can no longer end within the limit. The 22 after
    // it must count as noise and not as the start of anything.
    overlong.resize(1024, 0x11);
    overlong.push_back(0x22);
    const Bytes next = {0xFF, 0xFF, 0x80, 0xB0, 0x00, 0x30, 0xFF};
    overlong.insert(overlong.end(), next.begin(), next.end());
    EXPECT_EQ(Assemble(overlong, false, assembler), std::vector<Bytes>{next});
}

}  // namespace
