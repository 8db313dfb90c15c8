// Replies of the 黑龙江 variant: B2 to B6.

#include "protocol/heilongjiang/heilongjiangprotocol.h"
#include "protocol/heilongjiang/replies.h"
#include "protocol/kit/fieldcopy.h"
#include "protocol/kit/framereader.h"

int CHeiLongJiangProtocol::ParseB2(B2Record* record, const unsigned char* frame, int length)
{
    // The layout tells the short form by status, so a B2 whose status is not 00 returns 11 even if
    // 40 bytes arrived.
    return kit::ParseReply(heilongjiang::kB2, record, frame, length);
}

int CHeiLongJiangProtocol::ParseB3(B3Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(heilongjiang::kB3, record, frame, length);
}

int CHeiLongJiangProtocol::ParseB4(B4Record* record, const unsigned char* frame, int length)
{
    const int expected = kit::ParseReply(heilongjiang::kB4, record, frame, length);
    // The layout has no row for the trade type, so it is set by hand, and only for status 00:
    // after an error reply the record keeps its earlier value.
    if (kit::FrameReader(frame, length)[heilongjiang::kStatusOffset] == 0x00)
        record->bytes[B4Record::tradeType] = heilongjiang::kB4TradeType;
    return expected;
}

int CHeiLongJiangProtocol::ParseB5(B5Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(heilongjiang::kB5, record, frame, length);
}

int CHeiLongJiangProtocol::ParseB6(B6Record* record, const unsigned char* frame, int length)
{
    // 50 bytes are kept from offset 9 on, so the last one is byte 58 of the 61.
    return kit::ParseReply(heilongjiang::kB6, record, frame, length);
}
