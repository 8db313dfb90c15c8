/*
 * Parses a B4 in two passes. The head and card rows are copied first, because the card type and
 * trade type they bring decide which file layout the second pass uses.
 */
#include "protocol/kit/b4passstation.h"

#include "protocol/kit/fieldcopy.h"
#include "protocol/kit/framereader.h"
#include "protocol/kit/national/replies.h"
#include "protocol/kit/passstationforms.h"

namespace kit {

namespace {

// Card type 01 brings the body cut to its first 32 bytes.
constexpr size_t kCutBody = 32;
// The BCC and the end byte close the frame after the file.
constexpr int kFrameEnd = 2;

}  // namespace

int ParseB4PassStation(Fields card, size_t passStation, size_t headedCount, B4Record* record,
                       const unsigned char* frame, int length)
{
    const FrameReader reader(frame, length);
    CopyFields(reader, record, national::kReplyHead);
    CopyFields(reader, record, card);

    // The offsets are known only at run time, so these rows are locals; they must outlive the
    // ParseReply call that reads them through forms.
    const Field plain[] = {{nullptr, passStation, PassStationInfo::kSize, Print::Bytes, B4Record::file0019}};
    const Field headed[] = {{nullptr, passStation, headedCount, Print::Bytes, B4Record::file0019}};
    const Field cut[] = {{nullptr, passStation, kCutBody, Print::Bytes, B4Record::file0019}};
    // With the file at 100, none makes 102 bytes, the cut body 134 and the 36-byte body 138.
    const int end = static_cast<int>(passStation) + kFrameEnd;
    const PassStationForms forms{
        .plain = {{}, plain, end + static_cast<int>(PassStationInfo::kSize)},
        .headed = {{}, headed, end + static_cast<int>(headedCount)},
        .cut = {{}, cut, end + static_cast<int>(kCutBody)},
        .none = {{}, {}, end},
    };
    return ParseReply(PassStationFormOf(forms, *record), record, frame, length);
}

}  // namespace kit
