// Replies of the 北京 variant: B2 to B5. Offsets count from the first of two
// start bytes. B2 knows the 11-byte short form and ParseB5 a 21-byte form
// that ends after the PSAM terminal number; the others have none.

#include "protocol/beijing/beijingprotocol.h"
#include "protocol/beijing/localcard.h"
#include "protocol/kit/fieldcopy.h"

namespace {

using kit::FieldCopy;
using kit::ShortForm;

constexpr FieldCopy kReplyHead[] = {
    {4, 4, 1},  // OBUID
    {8, 1, 5},  // execution status
};

// No contract type, contract version or OBU type: their positions keep what
// an earlier B2 left there.
constexpr FieldCopy kB2Body[] = {
    {9, 8, B2Record::issuerId},
    {17, 8, B2Record::contractSerial},  // 应用序列号
    {25, 4, B2Record::startDate},
    {29, 4, B2Record::expiryDate},
    {33, 1, B2Record::deviceType},
    {34, 2, B2Record::obuStatus},
};
constexpr kit::ReplyLayout kB2{kReplyHead, kB2Body, 38, ShortForm::ByLength, 11};

constexpr FieldCopy kB3Body[] = {
    {9, 12, B3Record::plate},
    {21, 2, B3Record::plateColour},
    {23, 1, B3Record::vehicleClass},
    {24, 1, B3Record::userType},
};
constexpr kit::ReplyLayout kB3{kReplyHead, kB3Body, 27};

constexpr FieldCopy kB4Card[] = {
    {4, 4, B4Record::obuId},
    {8, 1, B4Record::status},
    {9, 1, B4Record::cardType},
    {10, 1, B4Record::physicalCardType},
    {11, 1, B4Record::tradeType},
    {12, 4, B4Record::balance},
    {16, 4, B4Record::physicalCardNo},
    {20, 8, B4Record::issuerCopy},
    {20, B4Record::kFile0015Size, B4Record::file0015},
};
// The pass-station file follows the issuer: the headed form for a local
// card, a plain body with four reserved bytes for any other.
constexpr FieldCopy kB4LocalPassStation[] = {{63, 39, B4Record::file0019}};
constexpr FieldCopy kB4OtherPassStation[] = {{63, 40, B4Record::file0019}};
constexpr kit::ReplyLayout kB4Local{{}, kB4LocalPassStation, 104};
constexpr kit::ReplyLayout kB4Other{{}, kB4OtherPassStation, 105};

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

}  // namespace

int CBeiJingProtocol::ParseB2(B2Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(kB2, record, frame, length);
}

int CBeiJingProtocol::ParseB3(B3Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(kB3, record, frame, length);
}

int CBeiJingProtocol::ParseB4(B4Record* record, const unsigned char* frame, int length)
{
    kit::CopyFields(FrameView(frame, length), record, kB4Card);
    const bool local = beijing::IsLocalIssuer(record->bytes + B4Record::issuerCopy);
    return kit::ParseReply(local ? kB4Local : kB4Other, record, frame, length);
}

int CBeiJingProtocol::ParseB5(B5Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(kB5, record, frame, length);
}

int CBeiJingProtocol::ParseB5Alt(B5Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(kB5Alt, record, frame, length);
}
