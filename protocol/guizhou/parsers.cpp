// Replies of the 贵州 variant: B2, B3, B4, B5 and the B7 with the
// transaction records. Offsets count from the first of two start bytes.

#include "protocol/guizhou/guizhouprotocol.h"
#include "protocol/kit/fieldcopy.h"
#include "protocol/kit/recordlist.h"

namespace {

using kit::FieldCopy;

constexpr FieldCopy kReplyHead[] = {
    {4, 4, 1},  // OBUID
    {8, 1, 5},  // execution status
};

// No contract type, version or OBU type; the serial is the application
// serial number.
constexpr FieldCopy kB2Body[] = {
    {9, 8, B2Record::issuerId},
    {17, 8, B2Record::contractSerial},
    {25, 4, B2Record::startDate},
    {29, 4, B2Record::expiryDate},
    {33, 1, B2Record::deviceType},
    {34, 2, B2Record::obuStatus},
};
constexpr kit::ReplyLayout kB2{kReplyHead, kB2Body, 38, kit::ShortForm::ByLength};

// 25-35 (plate size, wheels, axles, wheelbase, load) are shown by the
// decoder but not kept.
constexpr FieldCopy kB3Body[] = {
    {9, 12, B3Record::plate},
    {21, 2, B3Record::plateColour},
    {23, 1, B3Record::vehicleClass},
    {24, 1, B3Record::userType},
};
constexpr kit::ReplyLayout kB3{kReplyHead, kB3Body, 38};

// The card file 000E lies between 0015 and 0019; from offset 63 on frame
// offsets and record positions coincide.
constexpr size_t kFile000E = 63;
constexpr size_t kFile000ESize = 70;
constexpr FieldCopy kB4Body[] = {
    {9, 1, B4Record::cardType},
    {10, 1, B4Record::physicalCardType},
    {11, 1, B4Record::tradeType},
    {12, 4, B4Record::balance},
    {16, 4, B4Record::physicalCardNo},
    {20, B4Record::kFile0015Size, B4Record::file0015},
    {kFile000E, kFile000ESize, kFile000E},
};
// The pass-station file that follows, by card type and trade type; the
// headed form carries four reserved bytes after the body here.
constexpr FieldCopy kB4PlainForm[] = {{133, 36, B4Record::file0019}};
constexpr FieldCopy kB4HeadedForm[] = {{133, 43, B4Record::file0019}};
constexpr FieldCopy kB4ShortForm[] = {{133, 32, B4Record::file0019}};
constexpr kit::ReplyLayout kB4Plain{{}, kB4PlainForm, 171};
constexpr kit::ReplyLayout kB4Headed{{}, kB4HeadedForm, 178};
constexpr kit::ReplyLayout kB4Short{{}, kB4ShortForm, 167};
constexpr kit::ReplyLayout kB4WithoutPassStation{{}, {}, 135};

// A field order of its own; 广西 reads its B5 with this layout too.
constexpr FieldCopy kB5Body[] = {
    {9, 7, B5Record::tradeTime},
    {16, 6, B5Record::psamTerminalNo},
    {22, 4, B5Record::psamTradeSerial},
    {26, 2, B5Record::cardTradeSerial},
    {28, 1, B5Record::tradeType},
    {29, 4, B5Record::balanceAfter},
    {33, 4, B5Record::tac},
    {37, 4, B5Record::writeTime},
};
constexpr kit::ReplyLayout kB5{kReplyHead, kB5Body, 43};

constexpr FieldCopy kB7Head[] = {
    {4, 4, B7Record::obuId},
    {8, 1, B7Record::status},
    {9, 1, B7Record::recordCount},
};
constexpr kit::RecordList kB7Records{9, 10, B7Record::kRecordSize, B7Record::records, B7Record::kMaxRecords, 12};

const kit::ReplyLayout& B4PassStationLayout(const B4Record& record)
{
    const unsigned char cardType = record.bytes[B4Record::cardType];
    const unsigned char tradeType = record.bytes[B4Record::tradeType];
    if (cardType == 0x00 && tradeType == 0x00)
        return kB4Plain;
    if (cardType == 0x00 && tradeType == 0x10)
        return kB4Headed;
    if (cardType == 0x01)
        return kB4Short;
    return kB4WithoutPassStation;
}

}  // namespace

int CGuiZhouProtocol::ParseB2(B2Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(kB2, record, frame, length);
}

int CGuiZhouProtocol::ParseB3(B3Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(kB3, record, frame, length);
}

int CGuiZhouProtocol::ParseB4(B4Record* record, const unsigned char* frame, int length)
{
    const FrameView view(frame, length);
    kit::CopyFields(view, record, kReplyHead);
    kit::CopyFields(view, record, kB4Body);
    return kit::ParseReply(B4PassStationLayout(*record), record, frame, length);
}

int CGuiZhouProtocol::ParseB5(B5Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(kB5, record, frame, length);
}

int CGuiZhouProtocol::ParseB5Alt(B5Record* record, const unsigned char* frame, int length)
{
    return ParseB5(record, frame, length);
}

int CGuiZhouProtocol::ParseB7(B7Record* record, const unsigned char* frame, int length)
{
    kit::CopyFields(FrameView(frame, length), record, kB7Head);
    return kit::ParseRecordList(kB7Records, record, frame, length);
}
