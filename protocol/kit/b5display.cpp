#include "b5display.h"

#include "protocol/kit/decodetext.h"
#include "protocol/kit/framereader.h"
#include "protocol/kit/tacinputs.h"

namespace kit {

bool ShowB5(std::string& text, const unsigned char* frame, int length, Fields head, Fields rest, int headOnlyLength)
{
    const FrameReader reader(frame, length);
    DecodeText out(text, frame, length);
    out.Heading(0xB5).Lines(head);
    StoreTacInputs(reader, head);
    if (reader.HasLength(headOnlyLength))
        return false;
    out.Lines(rest);
    return true;
}

void DecodeB5(std::string& text, const unsigned char* frame, int length, Fields head, Fields rest, int headOnlyLength)
{
    if (ShowB5(text, frame, length, head, rest, headOnlyLength))
        StoreTacInputs(FrameReader(frame, length), rest);
}

}  // namespace kit
