// Replies of the national-standard variant: B2 to B6. Offsets count from the
// first of two start bytes; none of these parsers has a short error form.

#include "protocol/guobiao/guobiaoprotocol.h"
#include "protocol/kit/fieldcopy.h"

namespace {

using kit::FieldCopy;

constexpr FieldCopy kReplyHead[] = {
    {4, 4, 1},  // OBUID
    {8, 1, 5},  // execution status
};

constexpr FieldCopy kB2Body[] = {
    {9, 8, B2Record::issuerId},
    {17, 1, B2Record::contractType},
    {18, 1, B2Record::contractVersion},
    {19, 8, B2Record::contractSerial},
    {27, 4, B2Record::startDate},
    {31, 4, B2Record::expiryDate},
    {35, 1, B2Record::deviceType},
    {36, 2, B2Record::obuStatus},
    {38, 1, B2Record::obuType},
};
constexpr kit::ReplyLayout kB2{kReplyHead, kB2Body, 41};

constexpr FieldCopy kB3Body[] = {
    {9, 12, B3Record::plate},
    {21, 2, B3Record::plateColour},
    {23, 1, B3Record::vehicleClass},
    {24, 1, B3Record::userType},
};
constexpr kit::ReplyLayout kB3{kReplyHead, kB3Body, 27};

constexpr FieldCopy kB4Body[] = {
    {9, 1, B4Record::cardType},
    {10, 1, B4Record::physicalCardType},
    {11, 1, B4Record::tradeType},
    {12, 4, B4Record::balance},
    {16, 4, B4Record::physicalCardNo},
    {20, B4Record::kFile0015Size, B4Record::file0015},
};
// The pass-station file that follows, by card type and trade type.
constexpr FieldCopy kB4PlainForm[] = {{63, 36, B4Record::file0019}};
constexpr FieldCopy kB4HeadedForm[] = {{63, 39, B4Record::file0019}};
constexpr FieldCopy kB4ShortForm[] = {{63, 32, B4Record::file0019}};
constexpr kit::ReplyLayout kB4Plain{{}, kB4PlainForm, 101};
constexpr kit::ReplyLayout kB4Headed{{}, kB4HeadedForm, 104};
constexpr kit::ReplyLayout kB4Short{{}, kB4ShortForm, 97};
constexpr kit::ReplyLayout kB4WithoutPassStation{{}, {}, 65};

constexpr FieldCopy kB5Body[] = {
    {9, 6, B5Record::psamTerminalNo},
    {15, 7, B5Record::tradeTime},
    {22, 1, B5Record::tradeType},
    {23, 4, B5Record::tac},
    {27, 2, B5Record::cardTradeSerial},
    {29, 4, B5Record::psamTradeSerial},
    {33, 4, B5Record::balanceAfter},
    // 37-39: on-board unit kind, algorithm identifier, key version, not kept
};
constexpr kit::ReplyLayout kB5{kReplyHead, kB5Body, 42};

constexpr FieldCopy kB6Fields[] = {
    {4, 4, B6Record::obuId},
    {8, 1, B6Record::status},
    {9, 1, B6Record::tradeType},
    {10, 1, B6Record::obuKind},
    {11, 59, B6Record::vehicleFile},
    {70, 4, B6Record::balance},
    {74, 50, B6Record::file0015},
    {124, 64, B6Record::file0019},
    {188, 64, B6Record::provinceDiscount},
};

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

int CGuoBiaoProtocol::ParseB2(B2Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(kB2, record, frame, length);
}

int CGuoBiaoProtocol::ParseB3(B3Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(kB3, record, frame, length);
}

int CGuoBiaoProtocol::ParseB4(B4Record* record, const unsigned char* frame, int length)
{
    const FrameView view(frame, length);
    kit::CopyFields(view, record, kReplyHead);
    kit::CopyFields(view, record, kB4Body);
    return kit::ParseReply(B4PassStationLayout(*record), record, frame, length);
}

int CGuoBiaoProtocol::ParseB5(B5Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(kB5, record, frame, length);
}

int CGuoBiaoProtocol::ParseB5Alt(B5Record* record, const unsigned char* frame, int length)
{
    return ParseB5(record, frame, length);
}

int CGuoBiaoProtocol::ParseB6(B6Record* record, const unsigned char* frame, int length)
{
    kit::CopyFields(FrameView(frame, length), record, kB6Fields);
    // A B6 is accepted at any length.
    return length;
}
