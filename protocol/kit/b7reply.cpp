/*
 * Parses and prints a B7, whose length follows from its own count byte: two records make 12 + 2 *
 * 23 = 58 bytes.
 */
#include "b7reply.h"

#include "protocol/kit/decodetext.h"
#include "protocol/kit/fieldcopy.h"
#include "protocol/kit/framereader.h"

namespace kit {

int ParseB7(B7Record* record, const unsigned char* frame, int length)
{
    CopyFields(FrameReader(frame, length), record, kB7Head);
    return ParseRecordList(kB7Records, record, frame, length);
}

int ParseB7OrShort(B7Record* record, const unsigned char* frame, int length)
{
    const FrameReader reader(frame, length);
    if (reader.HasLength(kB7ShortLength)) {
        // Only the OBUID and status are copied: in an 11-byte frame the byte at 9 is the BCC, not
        // a count.
        CopyFields(reader, record, Fields(kB7Head).first(kB7Count));
        return reader.LengthOf(kB7ShortLength);
    }
    return ParseB7(record, frame, length);
}

void DecodeB7(std::string& text, const unsigned char* frame, int length)
{
    DecodeText(text, frame, length).Heading(0xB7).Lines(kB7Head).Records(kB7Records, kLengthMismatch);
}

}  // namespace kit
