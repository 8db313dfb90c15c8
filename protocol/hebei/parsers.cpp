// Replies of the 河北 variant: B2 to B7. Offsets count from the first of two
// start bytes. B2 knows the 11-byte short form and ParseB5 a 21-byte form
// that ends after the PSAM terminal number; the others have none and return
// their full length whatever arrived.

#include "protocol/hebei/hebeiprotocol.h"
#include "protocol/kit/fieldcopy.h"
#include "protocol/kit/recordlist.h"

namespace {

using kit::FieldCopy;
using kit::ShortForm;

constexpr FieldCopy kReplyHead[] = {
    {4, 4, 1},  // OBUID
    {8, 1, 5},  // execution status
};

// No contract type, contract version or OBU type.
constexpr FieldCopy kB2Body[] = {
    {9, 8, B2Record::issuerId},
    {17, 8, B2Record::contractSerial},  // 应用序列号
    {25, 4, B2Record::startDate},
    {29, 4, B2Record::expiryDate},
    {33, 1, B2Record::deviceType},      // OBU硬件版本
    {34, 2, B2Record::obuStatus},
};
constexpr kit::ReplyLayout kB2{kReplyHead, kB2Body, 38, ShortForm::ByLength, 11};

// The vehicle data at 25-67 (plate size, wheels, axles, wheelbase, load,
// features, engine number) count in the length but are not kept.
constexpr FieldCopy kB3Body[] = {
    {9, 12, B3Record::plate},
    {21, 2, B3Record::plateColour},
    {23, 1, B3Record::vehicleClass},
    {24, 1, B3Record::userType},
};
constexpr kit::ReplyLayout kB3{kReplyHead, kB3Body, 70};

// No card type, physical card type or number, no trade type; the 0019 file
// in the headed form with four reserved bytes.
constexpr size_t kFile0019Size = 43;
constexpr FieldCopy kB4Body[] = {
    {9, 4, B4Record::balance},
    {13, B4Record::kFile0015Size, B4Record::file0015},
    {56, kFile0019Size, B4Record::file0019},
};
constexpr kit::ReplyLayout kB4{kReplyHead, kB4Body, 101};
// What every B4 of this variant is taken as: a card to answer, in a
// composite trade.
constexpr unsigned char kCardType = 0x00;
constexpr unsigned char kTradeType = 0x10;

// OBUID, status, write time and terminal number come in the short form too.
constexpr FieldCopy kB5Head[] = {
    {4, 4, B5Record::obuId},
    {8, 1, B5Record::status},
    {9, 4, B5Record::writeTime},
    {13, 6, B5Record::psamTerminalNo},
};
constexpr FieldCopy kB5Body[] = {
    {19, 7, B5Record::tradeTime},
    {26, 1, B5Record::tradeType},
    {27, 4, B5Record::tac},
    {31, 2, B5Record::cardTradeSerial},
    {33, 4, B5Record::psamTradeSerial},
    {37, 4, B5Record::balanceAfter},
};
constexpr int kB5Length = 43;
constexpr kit::ReplyLayout kB5{kB5Head, kB5Body, kB5Length, ShortForm::ByLength, 21};
constexpr kit::ReplyLayout kB5Alt{kB5Head, kB5Body, kB5Length};

// The card files 0015 and 0019 as received (43 bytes each) and 001C, the
// remaining trips of a monthly ticket.
constexpr size_t kB6File001C = 319;
constexpr FieldCopy kB6Head[] = {
    {4, 4, B6Record::obuId},
    {8, 1, B6Record::status},
};
constexpr FieldCopy kB6Body[] = {
    {9, 4, B6Record::balance},
    {13, 43, B6Record::file0015},
    {56, 43, B6Record::file0019},
    {99, 4, kB6File001C},
};
constexpr kit::ReplyLayout kB6{kB6Head, kB6Body, 105};

constexpr FieldCopy kB7Head[] = {
    {4, 4, B7Record::obuId},
    {8, 1, B7Record::status},
    {9, 1, B7Record::recordCount},
};
constexpr kit::RecordList kB7Records{9, 10, B7Record::kRecordSize, B7Record::records, B7Record::kMaxRecords, 12};

}  // namespace

int CHeBeiProtocol::ParseB2(B2Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(kB2, record, frame, length);
}

int CHeBeiProtocol::ParseB3(B3Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(kB3, record, frame, length);
}

int CHeBeiProtocol::ParseB4(B4Record* record, const unsigned char* frame, int length)
{
    const int expected = kit::ParseReply(kB4, record, frame, length);
    record->bytes[B4Record::cardType] = kCardType;
    record->bytes[B4Record::tradeType] = kTradeType;
    return expected;
}

int CHeBeiProtocol::ParseB5(B5Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(kB5, record, frame, length);
}

int CHeBeiProtocol::ParseB5Alt(B5Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(kB5Alt, record, frame, length);
}

int CHeBeiProtocol::ParseB6(B6Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(kB6, record, frame, length);
}

int CHeBeiProtocol::ParseB7(B7Record* record, const unsigned char* frame, int length)
{
    // The count comes from the RSU: the records copied stop at what the
    // record holds and what arrived, the length returned still follows it.
    kit::CopyFields(FrameView(frame, length), record, kB7Head);
    return kit::ParseRecordList(kB7Records, record, frame, length);
}
