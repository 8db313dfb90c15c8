/*
 * Prints a B5 and stores its TAC inputs, the head's before anything is shown.
 */
#include "b5display.h"

#include "protocol/kit/framedispatch.h"
#include "protocol/kit/framereader.h"
#include "protocol/kit/tacinputs.h"

namespace kit {

bool ShowB5(std::string& text, const unsigned char* frame, int length, Fields head, Fields rest, int headOnlyLength)
{
    StoreTacInputs(FrameReader(frame, length), head);
    return DecodeHeadAndRest(text, frame, length, 0xB5, head, rest, headOnlyLength);
}

void DecodeB5(std::string& text, const unsigned char* frame, int length, Fields head, Fields rest, int headOnlyLength)
{
    // A frame of headOnlyLength ends before the rest rows, so storing from them would read past
    // its data.
    if (ShowB5(text, frame, length, head, rest, headOnlyLength))
        StoreTacInputs(FrameReader(frame, length), rest);
}

}  // namespace kit
