/*
 * Builds and parses the frames of one transparent-channel variant and supplies the chain that
 * orders its trade steps. InstallTemplates has to run first, since it fills the command bytes that
 * the builders send. BuildF9 and BuildF2 then splice in bytes from g_byE1Record, g_byE2Record and
 * g_byE8Record, so the replies behind those records must be stored before the steps that use them.
 * The parsers copy each reply into its record by the anHui layouts.
 */
#include "anhuiprotocol.h"

#include "protocol/kit/framewriter.h"
#include "protocol/kit/tradeparamssnapshot.h"
#include "protocol/transparentchannel/familyframes.h"
#include "protocol/transparentchannel/records.h"
#include "protocol/transparentchannel/replylayouts.h"
#include "protocol/transparentchannel/tradechain.h"

using namespace transparent;

namespace {

constexpr unsigned char kPsamChannel = 0x01;
constexpr unsigned char kPollTrailer[] = {0x00, 0x01, 0x41, 0x83, 0x29, 0xA0, 0x1A, 0x00, 0x04, 0x00, 0x2B, 0x00};
// Offset in the F2 fields of the file update that only this variant adds here; its 49 bytes take
// offsets 66 to 114.
constexpr size_t kF2UpdateFile = 66;

constexpr unsigned char kExitLane = 4;

// An exit lane debits one fen, every other lane nothing; the last byte of
// the amount, read when the frame is built.
unsigned char AmountLastByte()
{
    // The purchase initialisation (F2) and the MAC1 step (F9) both take the byte from here, so
    // their amounts agree as long as the lane mode stays the same between the two frames.
    return kit::SnapshotTradeParams(&g_tradeParams).laneMode == kExitLane ? 0x01 : 0x00;
}

// Each row gives a reply type, the step it answers and the frame to send next: the purchase's E2
// leads to the MAC2 check, the key derivation's E9 to the card read.
constexpr NextStep kOwnSteps[] = {
    {0xE2, kStepPurchase, F9(kStepMac2Check)},
    {0xE9, kStepDeriveKey, F2(kStepReadCard)},
};

}  // namespace

const TradeChain CAnHuiProtocol::kTradeChain = {
    .opening = F2(kStepGetSecure),
    .replaced = kOwnSteps,
    .mac2CheckBeforeSetMmi = true,
};

void CAnHuiProtocol::InstallTemplates()
{
    // The shared templates go in first, so this variant's bytes win wherever both write the same
    // place.
    InstallSharedTemplates();
    // Key derivation, then (length byte and header, no count) the decryption
    // sent in the same F9.
    Put(g_byF9Templates, kF9DeriveKey, {0x02, 0x15, 0x80, 0x1A, 0x59, 0x03, 0x10});
    Put(g_byF9Templates, kF9Decrypt, {0x25, 0x80, 0xFA, 0x80, 0x00, 0x20});
    // These 12 bytes, the eight of the challenge at +12 and the two zeros at +20 make up the 22
    // that BuildF2 sends.
    Put(g_byF2Fields, kF2GetSecure, {0x40, 0x77, 0x91, 0x05, 0x01, 0x00, 0x14, 0x80, 0x01, 0x00, 0x00, 0x15});
    for (size_t i = 0; i < sizeof kGetSecureChallenge; ++i)
        g_byF2Fields[kF2GetSecure + 12 + i] = kGetSecureChallenge[i];
    Put(g_byF2Fields, kF2GetSecure + 20, {0x00, 0x00});
    // READ RECORD 1 of card file 0019, then GET BALANCE.
    Put(g_byF2Fields, kF2ReadCard,
        {0x40, 0xF7, 0x91, 0x05, 0x01, 0x03, 0x18, 0x01, 0x02, 0x05, 0x00, 0xB2, 0x01, 0xCC, 0x2B, 0x05, 0x80, 0x5C,
         0x00, 0x02, 0x04});
    // INITIALIZE FOR PURCHASE with key 01 and the first three amount bytes;
    // the builder adds the last one and the terminal number.
    Put(g_byF2Fields, kF2InitPurchase,
        {0x40, 0x77, 0x91, 0x05, 0x01, 0x03, 0x18, 0x01, 0x02, 0x10, 0x80, 0x50, 0x03, 0x02, 0x0B, 0x01, 0x00, 0x00,
         0x00});
    // UPDATE of card file 0019: AA 29 and 41 zero bytes.
    Put(g_byF2Fields, kF2UpdateFile, {0x30, 0x80, 0xDC, 0xAA, 0xC8, 0x2B, 0xAA, 0x29});
    // The 0x2B in the header announces 43 data bytes, AA 29 and these 41 zeros, so the loop's end
    // and that length must change together.
    for (size_t i = kF2UpdateFile + 8; i < kF2UpdateFile + 49; ++i)
        g_byF2Fields[i] = 0x00;
    Put(g_byF3Fields, 0, {0x40, 0x03, 0x91, 0x60, 0x00, 0x00});
}

void CAnHuiProtocol::BuildInit(unsigned char* f0Fields, unsigned char* out, int* length)
{
    BuildInitOfType(0xF0, f0Fields, out, length);
}

void CAnHuiProtocol::BuildF1(unsigned char* f1Fields, unsigned char* out, int* length)
{
    BuildPoll(f1Fields, kPollTrailer, out, length);
}

void CAnHuiProtocol::BuildF8(unsigned char* out, int* length)
{
    BuildF8ForChannel(kPsamChannel, out, length);
}

void CAnHuiProtocol::BuildF9(unsigned char* f9Templates, int step, unsigned char* out, int* length)
{
    kit::FrameWriter frame(out);
    frame.Byte(0xF9).Byte(kPsamChannel);
    if (step == kStepDeriveKey || step == kStepDeriveKeyAgain) {
        // The template's length bytes fix what is appended. 0x15 is 21: five header bytes and 16
        // of data, eight from E1 offset 13 and the four at offset 5 twice. 0x25 is 37: five header
        // bytes and the 32 from the E2 record.
        frame.Bytes(f9Templates + kF9DeriveKey, 7).Bytes(g_byE1Record + 13, 8);
        frame.Bytes(g_byE1Record + 5, 4).Bytes(g_byE1Record + 5, 4);
        frame.Bytes(f9Templates + kF9Decrypt, 6).Bytes(g_byE2Record + 61, 32);
    } else {
        WriteSharedPsamStep(frame, f9Templates, step, step == kStepMac1 ? AmountLastByte() : 0x00);
    }
    frame.Finish(length);
}

void CAnHuiProtocol::BuildF2(unsigned char* f2Fields, int step, unsigned char* out, int* length)
{
    kit::FrameWriter frame(out);
    frame.Byte(0xF2);
    // The test relies on the numeric order of the step constants. A step outside the range gives a
    // frame with the type byte alone, before any template is read.
    if (step < kStepGetSecure || step > kStepSetMmi) {
        frame.Finish(length);
        return;
    }
    frame.Bytes(f2Fields + kF2ObuMac, 4);
    switch (step) {
    case kStepGetSecure:
        frame.Bytes(f2Fields + kF2GetSecure, 22);
        break;
    case kStepReadCard:
        frame.Bytes(f2Fields + kF2ReadCard, 21);
        break;
    // Two card commands share this frame. The first one's 0x0B counts 11 data bytes: four in the
    // template, the last amount byte and six of terminal number. The update follows with its own
    // length byte.
    case kStepInitPurchase:
        // The card gets the terminal number the RSU gave in the handshake.
        frame.Bytes(f2Fields + kF2InitPurchase, 19).Byte(AmountLastByte()).Bytes(g_byE8Record + 1, 6);
        frame.Bytes(f2Fields + kF2UpdateFile, 49);
        break;
    case kStepPurchase:
        WritePurchase(frame, f2Fields);
        break;
    // Takes SetMMI and would also take any step in the range that has no case above, so a new step
    // needs its own case.
    default:
        frame.Bytes(f2Fields + kF2SetMmi, 8);
        break;
    }
    frame.Finish(length);
}

void CAnHuiProtocol::BuildF3(unsigned char* f3Fields, unsigned char* out, int* length)
{
    BuildReleaseOfType(0xF2, f3Fields, out, length);
}

int CAnHuiProtocol::ParseE0(unsigned char* e0Record, const unsigned char* frame, int length)
{
    // The value returned is the length this variant's E0 should have, not the number of bytes
    // received; ParseE1 and ParseE8 work the same way.
    CopyInto(e0Record, kE0RecordSize, frame, length, anHui::kE0);
    return 22;
}

int CAnHuiProtocol::ParseE1(unsigned char* e1Record, const unsigned char* frame, int length)
{
    CopyInto(e1Record, kE1RecordSize, frame, length, anHui::kE1);
    return 101;
}

int CAnHuiProtocol::ParseE8(unsigned char* e8Record, const unsigned char* frame, int length)
{
    CopyInto(e8Record, kE8RecordSize, frame, length, anHui::kE8);
    return 13;
}

int CAnHuiProtocol::ParseE9(unsigned char* e9Record, int step, const unsigned char* frame, int length)
{
    // The layout is chosen by step, so step must be that of the F9 being answered.
    return ParseStepReply(e9Record, kE9RecordSize, anHui::kE9Status, anHui::kE9Steps, 0, step, frame, length);
}

int CAnHuiProtocol::ParseE2(unsigned char* e2Record, int step, const unsigned char* frame, int length)
{
    return ParseStepReply(e2Record, kE2RecordSize, anHui::kE2First, anHui::kE2Steps, step, step, frame, length);
}
