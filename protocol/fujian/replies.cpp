// The B2 parser both 福建 variants install. Offsets count from the single
// start byte.

#include "protocol/fujian/fujiancommon.h"
#include "protocol/kit/fieldcopy.h"

namespace {

using kit::FieldCopy;

constexpr FieldCopy kB2Head[] = {
    {3, 4, B2Record::obuId},
    {7, 1, B2Record::status},
};
// No contract type, version, bound card or OBU type; the serial number is
// the application serial number.
constexpr FieldCopy kB2Body[] = {
    {8, 8, B2Record::issuerId},
    {16, 8, B2Record::contractSerial},
    {24, 4, B2Record::startDate},
    {28, 4, B2Record::expiryDate},
    {32, 1, B2Record::deviceType},
    {33, 2, B2Record::obuStatus},
};
constexpr kit::ReplyLayout kB2{kB2Head, kB2Body, 37, kit::ShortForm::ByLength, 10, 7};

}  // namespace

int CFuJianCommon::ParseB2(B2Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(kB2, record, frame, length);
}
