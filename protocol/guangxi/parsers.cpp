// Replies of the 广西 variant: B2, B3, B4 and B5. Offsets count from the
// first of two start bytes.

#include "protocol/guangxi/guangxiprotocol.h"
#include "protocol/guizhou/guizhouprotocol.h"
#include "protocol/kit/fieldcopy.h"

namespace {

using kit::FieldCopy;

constexpr FieldCopy kReplyHead[] = {
    {4, 4, 1},  // OBUID
    {8, 1, 5},  // execution status
};

// Carries the bound IC card number; no OBU type.
constexpr FieldCopy kB2Body[] = {
    {9, 8, B2Record::issuerId},
    {17, 1, B2Record::contractType},
    {18, 1, B2Record::contractVersion},
    {19, 8, B2Record::contractSerial},
    {27, 4, B2Record::startDate},
    {31, 4, B2Record::expiryDate},
    {35, 10, B2Record::boundCardNo},
    {45, 1, B2Record::deviceType},
    {46, 2, B2Record::obuStatus},
};
constexpr kit::ReplyLayout kB2{kReplyHead, kB2Body, 50, kit::ShortForm::ByLength};

// 25-67 (plate size, wheels, axles, wheelbase, load, vehicle description,
// engine number) are shown by the decoder but not kept.
constexpr FieldCopy kB3Body[] = {
    {9, 12, B3Record::plate},
    {21, 2, B3Record::plateColour},
    {23, 1, B3Record::vehicleClass},
    {24, 1, B3Record::userType},
};
constexpr kit::ReplyLayout kB3{kReplyHead, kB3Body, 70};

// No physical card type, trade type or physical card number: those
// positions keep what an earlier B4 left. The 0019 file is always the
// headed form with four reserved bytes, whatever the card and trade type.
constexpr FieldCopy kB4Body[] = {
    {9, 4, B4Record::balance},
    {13, 1, B4Record::cardType},
    {14, B4Record::kFile0015Size, B4Record::file0015},
    {57, 43, B4Record::file0019},
};
constexpr kit::ReplyLayout kB4{kReplyHead, kB4Body, 102};

}  // namespace

int CGuangXiProtocol::ParseB2(B2Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(kB2, record, frame, length);
}

int CGuangXiProtocol::ParseB3(B3Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(kB3, record, frame, length);
}

int CGuangXiProtocol::ParseB4(B4Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(kB4, record, frame, length);
}

int CGuangXiProtocol::ParseB5(B5Record* record, const unsigned char* frame, int length)
{
    return CGuiZhouProtocol::ParseB5(record, frame, length);  // the same B5 as 贵州
}

int CGuangXiProtocol::ParseB5Alt(B5Record* record, const unsigned char* frame, int length)
{
    return ParseB5(record, frame, length);
}
