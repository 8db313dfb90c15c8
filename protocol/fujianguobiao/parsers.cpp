// Replies of the 福建国标 variant: B3 to B5 and B7 (B2 is shared with
// 福建省标). Offsets count from the single start byte. Only B2 has a short
// form; a B3, B4, B5 or B7 cut short fails on its length.

#include "protocol/fujianguobiao/fujianguobiaoprotocol.h"
#include "protocol/kit/fieldcopy.h"
#include "protocol/kit/recordlist.h"

namespace {

using kit::FieldCopy;

constexpr FieldCopy kReplyHead[] = {
    {3, 4, 1},  // OBUID
    {7, 1, 5},  // execution status
};

// The B3 carries the OBU's whole vehicle file; what follows the user type
// (24-66: plate size, wheels, axles, wheelbase, load, features, engine
// number) is not kept.
constexpr FieldCopy kB3Body[] = {
    {8, 12, B3Record::plate},
    {20, 2, B3Record::plateColour},
    {22, 1, B3Record::vehicleClass},
    {23, 1, B3Record::userType},
};
constexpr kit::ReplyLayout kB3{kReplyHead, kB3Body, 69};

// No card type: B4Record keeps the 00 the trade thread starts with, so every
// good B4 is answered. The 0019 file always comes in the headed form with
// four reserved bytes; the two bytes of file 000C at 98-99 are not kept.
constexpr FieldCopy kB4Body[] = {
    {8, 4, B4Record::balance},
    {12, 43, B4Record::file0015},
    {55, 43, B4Record::file0019},
};
constexpr kit::ReplyLayout kB4{kReplyHead, kB4Body, 102};

// This variant's own field order, with the write time last.
constexpr FieldCopy kB5Body[] = {
    {8, 6, B5Record::psamTerminalNo},
    {14, 7, B5Record::tradeTime},
    {21, 4, B5Record::psamTradeSerial},
    {25, 2, B5Record::cardTradeSerial},
    {27, 1, B5Record::tradeType},
    {28, 4, B5Record::balanceAfter},
    {32, 4, B5Record::tac},
    {36, 4, B5Record::writeTime},
};
constexpr kit::ReplyLayout kB5{kReplyHead, kB5Body, 42};

constexpr FieldCopy kB7Head[] = {
    {3, 4, B7Record::obuId},
    {7, 1, B7Record::status},
    {8, 1, B7Record::recordCount},
};
// Start bytes to count byte, BCC and end byte, then 23 bytes per record.
constexpr kit::RecordList kB7Records{9, 10, B7Record::kRecordSize, B7Record::records, B7Record::kMaxRecords, 12};

}  // namespace

int CFuJianGuoBiaoProtocol::ParseB3(B3Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(kB3, record, frame, length);
}

int CFuJianGuoBiaoProtocol::ParseB4(B4Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(kB4, record, frame, length);
}

int CFuJianGuoBiaoProtocol::ParseB5(B5Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(kB5, record, frame, length);
}

int CFuJianGuoBiaoProtocol::ParseB5Alt(B5Record* record, const unsigned char* frame, int length)
{
    return ParseB5(record, frame, length);
}

int CFuJianGuoBiaoProtocol::ParseB7(B7Record* record, const unsigned char* frame, int length)
{
    kit::CopyFields(FrameView(frame, length), record, kB7Head);
    // Counts every announced record, so a frame that does not hold them all
    // fails on its length.
    return kit::ParseRecordList(kB7Records, record, frame, length);
}
