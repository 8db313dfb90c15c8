/*
 * Builds the F frames sent for each step of a transparent-channel trade and copies the E replies
 * into byte records. InstallTemplates has to run first, because the F2 and F9 builders cut their
 * commands out of the template arrays it fills. Replies feed later requests: key derivation takes
 * bytes from the E1 record, decryption from the E2 record and the get-secure request from the E9
 * record. The builders read those records as globals while the parsers write wherever the caller
 * points, so each reply must be parsed into its global record before the step that uses it.
 */
#include "henanprotocol.h"

#include "protocol/kit/framewriter.h"
#include "protocol/transparentchannel/familyframes.h"
#include "protocol/transparentchannel/records.h"
#include "protocol/transparentchannel/replylayouts.h"

using namespace transparent;

namespace {

// F8 and F9 both use this channel, so they address the same PSAM.
constexpr unsigned char kPsamChannel = 0x02;
constexpr unsigned char kPollTrailer[] = {0x00, 0x01, 0x41, 0x83, 0x29, 0x20, 0x1A, 0x00, 0x2B, 0x01};

// The F2 code byte before the OBU address, by step.
constexpr unsigned char kGetSecureCode = 0x10;
// Shared by the three steps that carry card commands: read card, initialize purchase and purchase.
constexpr unsigned char kTransferCode = 0x13;
constexpr unsigned char kSetMmiCode = 0x14;

}  // namespace

void CHeNanProtocol::InstallTemplates()
{
    // The shared set goes in first, so where the two overlap this variant's own entries win.
    InstallSharedTemplates();
    // The last byte of each F9 template equals the data BuildF9 appends: 0x10 for two pieces of 8
    // bytes, 0x20 for 32. Change the two together.
    Put(g_byF9Templates, kF9DeriveKey, {0x01, 0x15, 0x80, 0x1A, 0x59, 0x03, 0x10});
    Put(g_byF9Templates, kF9Decrypt, {0x01, 0x25, 0x80, 0xFA, 0x80, 0x00, 0x20});
    Put(g_byF2Fields, kF2GetSecure, {0x40, 0x77, 0x91, 0x05, 0x01, 0x00, 0x14, 0x80, 0x01, 0x00, 0x00, 0x10});
    Put(g_byF2Fields, kF2ReadCard,
        {0x40, 0xF7, 0x91, 0x05, 0x01, 0x03, 0x18, 0x01, 0x01, 0x05, 0x00, 0xB2, 0x01, 0xCC, 0x2B});
    // INITIALIZE FOR PURCHASE (key 01, amount 00 00 00 01, terminal 37 x 6),
    // then the UPDATE of card file 0019 with AA 29 and 41 zero bytes.
    Put(g_byF2Fields, kF2InitPurchase,
        {0x40, 0x77, 0x91, 0x05, 0x01, 0x03, 0x18, 0x01, 0x02, 0x10, 0x80, 0x50, 0x03, 0x02, 0x0B, 0x01,
         0x00, 0x00, 0x00, 0x01, 0x37, 0x37, 0x37, 0x37, 0x37, 0x37, 0x30, 0x80, 0xDC, 0xAA, 0xC8, 0x2B,
         0xAA, 0x29});
    // The literal above fills 34 bytes and this loop the next 41, together the 75 that BuildF2
    // sends. Without it, whatever the array held before would go to the card.
    for (size_t i = kF2InitPurchase + 34; i < kF2InitPurchase + 75; ++i)
        g_byF2Fields[i] = 0x00;
    Put(g_byF3Fields, 0, {0x40, 0x03, 0x91, 0x60, 0x01, 0x00});
}

void CHeNanProtocol::BuildInit(unsigned char* f0Fields, unsigned char* out, int* length)
{
    BuildInitOfType(0xF0, f0Fields, out, length);
}

void CHeNanProtocol::BuildF1(unsigned char* f1Fields, unsigned char* out, int* length)
{
    BuildPoll(f1Fields, kPollTrailer, out, length);
}

void CHeNanProtocol::BuildF8(unsigned char* out, int* length)
{
    BuildF8ForChannel(kPsamChannel, out, length);
}

void CHeNanProtocol::BuildF9(unsigned char* f9Templates, int step, unsigned char* out, int* length)
{
    kit::FrameWriter frame(out);
    frame.Byte(0xF9).Byte(kPsamChannel);
    if (step == kStepDecrypt) {
        // Takes bytes 61 to 92 of the E2 record, so the reply holding them must still be there
        // when this step is built.
        frame.Bytes(f9Templates + kF9Decrypt, 7).Bytes(g_byE2Record + 61, 32);
    } else if (step == kStepDeriveKey || step == kStepDeriveKeyAgain) {
        // Bytes 13 to 20 of the E1 record go ahead of bytes 5 to 12, not in record order. Both
        // derivation steps build the same frame.
        frame.Bytes(f9Templates + kF9DeriveKey, 7).Bytes(g_byE1Record + 13, 8).Bytes(g_byE1Record + 5, 8);
    } else {
        // The amount is always one fen.
        WriteSharedPsamStep(frame, f9Templates, step, 0x01);
    }
    frame.Finish(length);
}

void CHeNanProtocol::BuildF2(unsigned char* f2Fields, int step, unsigned char* out, int* length)
{
    kit::FrameWriter frame(out);
    frame.Byte(0xF2);
    // Starts each known step with its code and four address bytes, which must already stand at
    // kF2ObuMac in the fields passed in. With the type byte, a step's own data begins at index 6.
    const auto head = [&](unsigned char code) { frame.Byte(code).Bytes(f2Fields + kF2ObuMac, 4); };
    switch (step) {
    case kStepGetSecure:
        // The challenge is the PSAM's random number of step 93.
        head(kGetSecureCode);
        // The frame comes to 28 bytes: 6 of head, 12 of template, 8 of challenge and 2 zeros.
        frame.Bytes(f2Fields + kF2GetSecure, 12).Bytes(g_byE9Record + 3, 8).Zeros(2);
        break;
    case kStepReadCard:
        head(kTransferCode);
        frame.Bytes(f2Fields + kF2ReadCard, 15);
        break;
    case kStepInitPurchase:
        head(kTransferCode);
        frame.Bytes(f2Fields + kF2InitPurchase, 75);
        break;
    case kStepPurchase:
        head(kTransferCode);
        WritePurchase(frame, f2Fields);
        break;
    case kStepSetMmi:
        head(kSetMmiCode);
        frame.Bytes(f2Fields + kF2SetMmi, 8);
        break;
    // An unknown step adds nothing, so the frame is the bare F2 type byte.
    default:
        break;
    }
    frame.Finish(length);
}

void CHeNanProtocol::BuildF3(unsigned char* f3Fields, unsigned char* out, int* length)
{
    BuildReleaseOfType(0xF3, f3Fields, out, length);
}

int CHeNanProtocol::ParseE0(unsigned char* e0Record, const unsigned char* frame, int length)
{
    // The record size goes along with the received length because the two are independent limits.
    // The value returned is the fixed length of an E0, not the number of bytes copied; E1 and E8
    // do the same with 97 and 13.
    CopyInto(e0Record, kE0RecordSize, frame, length, heNan::kE0);
    return 23;
}

int CHeNanProtocol::ParseE1(unsigned char* e1Record, const unsigned char* frame, int length)
{
    CopyInto(e1Record, kE1RecordSize, frame, length, heNan::kE1);
    return 97;
}

int CHeNanProtocol::ParseE8(unsigned char* e8Record, const unsigned char* frame, int length)
{
    CopyInto(e8Record, kE8RecordSize, frame, length, heNan::kE8);
    return 13;
}

int CHeNanProtocol::ParseE9(unsigned char* e9Record, int step, const unsigned char* frame, int length)
{
    // The layout of an E9 depends on the step, so the step passed must be the one its F9 was built
    // for.
    return ParseStepReply(e9Record, kE9RecordSize, heNan::kE9Status, heNan::kE9Steps, 0, step, frame, length);
}

int CHeNanProtocol::ParseE2(unsigned char* e2Record, int step, const unsigned char* frame, int length)
{
    return ParseStepReply(e2Record, kE2RecordSize, heNan::kE2First, heNan::kE2Steps, step, step, frame, length);
}
