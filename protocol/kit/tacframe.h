#pragma once

#include <string>

#include "protocol/kit/decodetext.h"
#include "protocol/kit/framereader.h"
#include "protocol/kit/tacinputs.h"

namespace kit {

// The decode of a frame that shows as its heading and the lines of Rows,
// and whose rows with a TAC role go into g_tradeTacRecord as it is shown
// (a B5, or a deduction frame's amount): a FrameDescriptor's decode.
template <const auto& Rows>
void DecodeStoringTac(std::string& text, const unsigned char* frame, int length)
{
    constexpr size_t kTypeOffset = 3;
    const FrameReader reader(frame, length);
    DecodeText(text, frame, length).Heading(reader[kTypeOffset]).Lines(Rows);
    StoreTacInputs(reader, Rows);
}

}  // namespace kit
