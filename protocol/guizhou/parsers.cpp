// Replies of the 贵州 variant: B2, B3, B4 and B5 (its B7 is the shared one).

#include "protocol/guizhou/guizhouprotocol.h"
#include "protocol/guizhou/replies.h"
#include "protocol/kit/fieldcopy.h"
#include "protocol/kit/framereader.h"
#include "protocol/kit/passstationforms.h"

namespace {

using guizhou::kB4File0019;

// The pass-station file after 000E; the headed form carries four reserved
// bytes after the body.
constexpr kit::Field kB4PlainForm[] = {{nullptr, kB4File0019, 36, kit::Print::Bytes, B4Record::file0019}};
constexpr kit::Field kB4HeadedForm[] = {{nullptr, kB4File0019, 43, kit::Print::Bytes, B4Record::file0019}};
constexpr kit::Field kB4ShortForm[] = {{nullptr, kB4File0019, 32, kit::Print::Bytes, B4Record::file0019}};
constexpr kit::PassStationForms kB4PassStationForms{
    .plain = {{}, kB4PlainForm, 171},
    .headed = {{}, kB4HeadedForm, 178},
    .cut = {{}, kB4ShortForm, 167},
    .none = {{}, {}, 135},
};

}  // namespace

int CGuiZhouProtocol::ParseB2(B2Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(guizhou::kB2, record, frame, length);
}

int CGuiZhouProtocol::ParseB3(B3Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(guizhou::kB3, record, frame, length);
}

int CGuiZhouProtocol::ParseB4(B4Record* record, const unsigned char* frame, int length)
{
    const kit::FrameReader reader(frame, length);
    kit::CopyFields(reader, record, kit::national::kReplyHead);
    kit::CopyFields(reader, record, guizhou::kB4Card);
    return kit::ParseReply(kit::PassStationFormOf(kB4PassStationForms, *record), record, frame, length);
}

int CGuiZhouProtocol::ParseB5(B5Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(guizhou::kB5, record, frame, length);
}
