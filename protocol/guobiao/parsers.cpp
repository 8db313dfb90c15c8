// Replies of the national-standard variant: B2 to B6, in the national
// layouts. None of these parsers has a short error form.

#include "protocol/guobiao/guobiaoprotocol.h"
#include "protocol/kit/fieldcopy.h"
#include "protocol/kit/passstationforms.h"
#include "protocol/kit/national/replies.h"

namespace {

using kit::Field;
using kit::Print;
namespace national = kit::national;

constexpr kit::Reply kB2{national::kReplyHead, national::kB2Body, national::kB2Length};
constexpr kit::Reply kB3{national::kReplyHead, national::kB3Body, national::kB3Length};
constexpr kit::Reply kB5{national::kB5Head, national::kB5Rest, national::kB5Length};

// The pass-station file after the card files, by card type and trade type.
constexpr Field kB4PlainForm[] = {{nullptr, national::kB4PassStation, 36, Print::Bytes, B4Record::file0019}};
constexpr Field kB4HeadedForm[] = {{nullptr, national::kB4PassStation, 39, Print::Bytes, B4Record::file0019}};
constexpr Field kB4ShortForm[] = {{nullptr, national::kB4PassStation, 32, Print::Bytes, B4Record::file0019}};
constexpr kit::PassStationForms kB4PassStationForms{
    .plain = {{}, kB4PlainForm, 101},
    .headed = {{}, kB4HeadedForm, 104},
    .cut = {{}, kB4ShortForm, 97},
    .none = {{}, {}, 65},
};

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
    const kit::FrameReader reader(frame, length);
    kit::CopyFields(reader, record, national::kReplyHead);
    kit::CopyFields(reader, record, national::kB4Card);
    return kit::ParseReply(kit::PassStationFormOf(kB4PassStationForms, *record), record, frame, length);
}

int CGuoBiaoProtocol::ParseB5(B5Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(kB5, record, frame, length);
}

int CGuoBiaoProtocol::ParseB6(B6Record* record, const unsigned char* frame, int length)
{
    const kit::FrameReader reader(frame, length);
    kit::CopyFields(reader, record, national::kB6Head);
    kit::CopyFields(reader, record, national::kB6Card);
    kit::CopyFields(reader, record, national::kB6Tail);
    // A B6 is accepted at any length.
    return length;
}
