// Replies of the 福建省标 variant: B3 to B5 and B7 (B2 is shared with
// 福建国标). Offsets count from the single start byte. Only B2 has a short
// form; a B3, B4, B5 or B7 cut short fails on its length.

#include "protocol/fujianshengbiao/fujianshengbiaoprotocol.h"
#include "protocol/kit/fieldcopy.h"
#include "protocol/kit/recordlist.h"

namespace {

using kit::FieldCopy;

constexpr FieldCopy kReplyHead[] = {
    {3, 4, 1},  // OBUID
    {7, 1, 5},  // execution status
};

constexpr FieldCopy kB3Body[] = {
    {8, 12, B3Record::plate},
    {20, 2, B3Record::plateColour},
    {22, 1, B3Record::vehicleClass},
    {23, 1, B3Record::userType},
};
constexpr kit::ReplyLayout kB3{kReplyHead, kB3Body, 26};

// Whatever the card type: the issue file 0015 of 46 bytes (the plate runs
// to 14 bytes, so 57 holds a plate byte rather than the user type) and the
// card's pass-station file 0012 of 44 bytes, with the entry class at 142.
constexpr FieldCopy kB4Body[] = {
    {8, 1, B4Record::cardType},
    {9, 4, B4Record::balance},
    {13, 46, B4Record::file0015},
    {59, 44, B4Record::file0019},
};
constexpr kit::ReplyLayout kB4{kReplyHead, kB4Body, 105};

// The write time comes first and there is no balance after the trade.
constexpr FieldCopy kB5Body[] = {
    {8, 4, B5Record::writeTime},
    {12, 6, B5Record::psamTerminalNo},
    {18, 7, B5Record::tradeTime},
    {25, 1, B5Record::tradeType},
    {26, 4, B5Record::tac},
    {30, 2, B5Record::cardTradeSerial},
    {32, 4, B5Record::psamTradeSerial},
};
constexpr kit::ReplyLayout kB5{kReplyHead, kB5Body, 38};

constexpr FieldCopy kB7Head[] = {
    {3, 4, B7Record::obuId},
    {7, 1, B7Record::status},
    {8, 1, B7Record::recordCount},
};
// Start bytes to count byte, BCC and end byte, then 23 bytes per record.
constexpr kit::RecordList kB7Records{9, 10, B7Record::kRecordSize, B7Record::records, B7Record::kMaxRecords, 12};

}  // namespace

int CFuJianShengBiaoProtocol::ParseB3(B3Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(kB3, record, frame, length);
}

int CFuJianShengBiaoProtocol::ParseB4(B4Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(kB4, record, frame, length);
}

int CFuJianShengBiaoProtocol::ParseB5(B5Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(kB5, record, frame, length);
}

int CFuJianShengBiaoProtocol::ParseB5Alt(B5Record* record, const unsigned char* frame, int length)
{
    return ParseB5(record, frame, length);
}

int CFuJianShengBiaoProtocol::ParseB7(B7Record* record, const unsigned char* frame, int length)
{
    kit::CopyFields(FrameView(frame, length), record, kB7Head);
    // Counts every announced record, so a frame that does not hold them all
    // fails on its length.
    return kit::ParseRecordList(kB7Records, record, frame, length);
}
