/*
 * Assembles the command frames the F/E variants share and copies reply bytes into records by
 * table. Installed templates supply the fixed command headers, which the step writers complete
 * with bytes from the E1, E2 and E9 records. So the templates must be installed first, and a step
 * must follow the replies it draws on.
 */
#include "familyframes.h"

#include <cstdint>

#include "platform/frameview.h"
#include "protocol/bcddatetime.h"
#include "protocol/transparentchannel/records.h"

namespace transparent {

namespace {

// Broadcast address, MAC control, LLC control, fragment header and BST.
constexpr unsigned char kPollHead[] = {0xFF, 0xFF, 0xFF, 0xFF, 0x50, 0x03, 0x91, 0xC0};

}  // namespace

// Nothing is bounds-checked: the caller keeps the position plus the byte count inside the record.
void Put(unsigned char* record, size_t at, std::initializer_list<unsigned char> bytes)
{
    for (unsigned char byte : bytes)
        record[at++] = byte;
}

void InstallSharedTemplates()
{
    // Positions 31 to 51 are left alone: step 94 writes its time at 31 to 37, and the templates
    // from 38 on are not shared.
    unsigned char* const f9 = g_byF9Templates;
    Put(f9, 1, {0x01, 0x05, 0x00, 0x84, 0x00, 0x00, 0x08});                // 93 GET CHALLENGE
    Put(f9, 8, {0x01, 0x05, 0x00, 0xB0, 0x96, 0x00, 0x06});                // 91 terminal number
    Put(f9, 15, {0x01, 0x07, 0x00, 0xA4, 0x00, 0x00, 0x02, 0xDF, 0x01});   // 92 SELECT DF01
    // The second byte counts what follows it: 0x29 is 41, the 5-byte command header and 0x24 (36)
    // data bytes appended by step 94.
    Put(f9, 24, {0x01, 0x29, 0x80, 0x70, 0x00, 0x00, 0x24});               // 94 MAC1
    Put(f9, 52, {0x01, 0x1D, 0x80, 0xFA, 0x08, 0x00, 0x18});               // 97 DES of 24 bytes
    Put(f9, 59, {0x01, 0x09, 0x80, 0x72, 0x00, 0x00, 0x04});               // 99 MAC2 check
    Put(g_byF2Fields, kF2Purchase,
        {0x40, 0xF7, 0x91, 0x05, 0x01, 0x03, 0x18, 0x01, 0x01, 0x14, 0x80, 0x54, 0x01, 0x00, 0x0F});
    Put(g_byF2Fields, kF2SetMmi, {0x40, 0x77, 0x91, 0x05, 0x01, 0x04, 0x1A, 0x00});
}

void BuildInitOfType(unsigned char type, unsigned char* f0Fields, unsigned char* out, int* length)
{
    // A single clock reading keeps the stored time equal to the one sent.
    const uint32_t now = ReadUnixSeconds();
    kit::StoreBigEndian32(f0Fields, now);
    kit::FrameWriter frame(out);
    frame.Byte(type).BigEndian32(now).Byte(0x28).Byte(0x0A).Byte(f0Fields[kF0PowerLevel]).Byte(f0Fields[7]);
    frame.Finish(length);
}

void BuildPoll(const unsigned char* f1Fields, std::span<const unsigned char> trailer, unsigned char* out, int* length)
{
    const uint32_t now = ReadUnixSeconds();
    kit::FrameWriter frame(out);
    frame.Byte(0xF1).Bytes(kPollHead, sizeof kPollHead).Bytes(f1Fields + kF1BeaconId, 3);
    // A time of 0x65A1B2C3 gives C3, then 65 A1 B2 C3.
    frame.Byte(static_cast<unsigned char>(now & 0xFF)).BigEndian32(now);
    frame.Bytes(trailer.data(), trailer.size());
    frame.Finish(length);
}

void BuildF8ForChannel(unsigned char channel, unsigned char* out, int* length)
{
    kit::FrameWriter frame(out);
    frame.Byte(0xF8).Byte(channel).Byte(0x00).Byte(0x00).Byte(0x96).Byte(0x00);
    frame.Finish(length);
}

void BuildReleaseOfType(unsigned char type, const unsigned char* f3Fields, unsigned char* out, int* length)
{
    kit::FrameWriter frame(out);
    // The address comes from g_byF2Fields, so it must be stored there before a release is built.
    frame.Byte(type).Bytes(g_byF2Fields + kF2ObuMac, 4).Bytes(f3Fields, kF3FieldsSize);
    frame.Finish(length);
}

bool WriteSharedPsamStep(kit::FrameWriter& frame, unsigned char* f9Templates, int step,
                         unsigned char amountLast)
{
    switch (step) {
    case kStepReadTerminal:
        frame.Bytes(f9Templates + 8, 7);
        return true;
    case kStepSelectApplication:
        frame.Bytes(f9Templates + 15, 9);
        return true;
    case kStepPsamChallenge:
        frame.Bytes(f9Templates + 1, 7);
        return true;
    case kStepMac1: {
        const BcdDateTime time = ReadTradeClock().time;
        // WritePurchase sends this time again from g_byF9Templates, so f9Templates must be that
        // array; otherwise the purchase carries another time than the MAC1 command did.
        for (int i = 0; i < BcdDateTime::kSize; ++i)
            f9Templates[kF9Mac1Time + static_cast<size_t>(i)] = time.bytes[i];
        frame.Bytes(f9Templates + 24, 7);
        // The data must total the announced 36 bytes: 6 here, 14 in the next line, 16 in the last.
        frame.Bytes(g_byE2Record + 57, 4).Bytes(g_byE2Record + 55, 2);
        frame.Zeros(3).Byte(amountLast).Byte(0x09).Time(time).Byte(0x01).Byte(0x00);
        frame.Bytes(g_byE1Record + 29, 8).Bytes(g_byE1Record + 21, 4).Bytes(g_byE1Record + 21, 4);
        return true;
    }
    case kStepEsamCheck:
        // 8 and 16 bytes make up the template's 0x18 (24).
        frame.Bytes(f9Templates + 52, 7).Bytes(g_byE9Record + 3, 8).Bytes(g_byE9Record + 19, 16);
        return true;
    case kStepMac2Check:
        frame.Bytes(f9Templates + 59, 7).Bytes(g_byE2Record + 93, 4);
        return true;
    // Steps 95, 96 and 98 land here with the frame untouched, so the caller can still write its
    // own bytes.
    default:
        return false;
    }
}

void WritePurchase(kit::FrameWriter& frame, const unsigned char* f2Fields)
{
    // 4, 7 and 4 bytes fill the 0x0F (15) that ends the template; step 94 must have run before.
    frame.Bytes(f2Fields + kF2Purchase, 15).Bytes(g_byE9Record + 11, 4);
    frame.Bytes(g_byF9Templates + kF9Mac1Time, 7).Bytes(g_byE9Record + 15, 4);
}

void CopyInto(unsigned char* record, size_t recordSize, const unsigned char* frame, int length,
              std::span<const Copy> copies)
{
    const FrameView view(frame, length);
    // Copies run in table order, so where targets overlap the later one wins.
    for (const Copy& copy : copies)
        view.CopyTo(record, recordSize, copy.to, copy.from, copy.count);
}

// The first match wins, and the result points into the caller's table, which must outlive it.
const StepLayout* FindStep(std::span<const StepLayout> layouts, int step)
{
    for (const StepLayout& layout : layouts)
        if (layout.step == step)
            return &layout;
    return nullptr;
}

}  // namespace transparent
