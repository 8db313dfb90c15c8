/*
 * Builds the short C1, C2 and antenna frames, and the B0 and B5 steps that answer with a C1. The
 * steps put an OBUID into the shared g_byC1Fields and then build through BuildC1ThroughSlot, so
 * the order matters: the builder takes the OBUID from that record.
 */
#include "commonframes.h"

#include <cstring>

#include "protocol/kit/framewriter.h"
#include "protocol/kit/tradeparamssnapshot.h"
#include "protocol/records.h"

namespace kit {

void BuildC1(unsigned char* c1Fields, unsigned char* out, int* length)
{
    const TradeParams params = SnapshotTradeParams(&g_tradeParams);
    // The factor goes into the working record as well as the frame, so c1Fields must hold at least
    // 12 bytes. Both copies come from one snapshot and therefore agree.
    std::memcpy(c1Fields + 4, params.obuDivFactor, 8);
    FrameWriter frame(out);
    frame.Byte(0xC1).Bytes(c1Fields, 4).Bytes(params.obuDivFactor, 8);
    frame.Finish(length);
}

void BuildC2(unsigned char* c2Fields, unsigned char* out, int* length)
{
    FrameWriter frame(out);
    frame.Byte(0xC2).Bytes(c2Fields, 5);
    frame.Finish(length);
}

void BuildC1ObuIdOnly(unsigned char* c1Fields, unsigned char* out, int* length)
{
    FrameWriter frame(out);
    frame.Byte(0xC1).Bytes(c1Fields, 4);
    frame.Finish(length);
}

void BuildC2ObuIdOnly(unsigned char* c2Fields, unsigned char* out, int* length)
{
    FrameWriter frame(out);
    frame.Byte(0xC2).Bytes(c2Fields, 4);
    frame.Finish(length);
}

void BuildC2StopType01(unsigned char* c2Fields, unsigned char* out, int* length)
{
    FrameWriter frame(out);
    frame.Byte(0xC2).Bytes(c2Fields, 4).Byte(0x01);
    frame.Finish(length);
}

void BuildAntennaOn(unsigned char* out, int* length)
{
    FrameWriter frame(out);
    frame.Byte(0x4C).Byte(0x01);
    frame.Finish(length);
}

void BuildAntennaOff(unsigned char* out, int* length)
{
    FrameWriter frame(out);
    frame.Byte(0x4C).Byte(0x00);
    frame.Finish(length);
}

void BuildC1ThroughSlot(C1Builder ownBuilder, unsigned char* out, int* length)
{
    // The slot is looked up on each call, so a builder installed later takes effect with the next
    // C1.
    const C1Builder build = g_regionProtocol.BuildC1 ? g_regionProtocol.BuildC1 : ownBuilder;
    build(g_byC1Fields, out, length);
}

int AnswerB0WithC1(C1Builder own, unsigned char* buffer, int* length)
{
    // Clears the OBUID alone; bytes from 4 on keep what they held.
    std::memset(g_byC1Fields, 0, 4);
    BuildC1ThroughSlot(own, buffer, length);
    return 0;
}

int IgnoreB0(unsigned char* /*buffer*/, int* /*length*/)
{
    // Leaves buffer and length untouched.
    return -1;
}

int CloseB5WithC1(C1Builder own, unsigned char* buffer, int* length, int* next)
{
    std::memcpy(g_byC1Fields, g_b5Record.bytes + B5Record::obuId, 4);
    BuildC1ThroughSlot(own, buffer, length);
    *next = 1;
    return 0;
}

}  // namespace kit
