#pragma once

#include <string>

#include "protocol/kit/field.h"

namespace kit {

// How the lane variants show a B5: the heading and the head rows, then the
// rest rows unless the frame has headOnlyLength, the form that ends after
// the head. The TAC inputs among the head rows (the PSAM terminal number)
// are stored whatever the length. True when the rest rows were shown; the
// caller stores their TAC inputs by its own rule.
bool ShowB5(std::string& text, const unsigned char* frame, int length, Fields head, Fields rest, int headOnlyLength);

// ShowB5, the rest's TAC inputs stored whenever the rest is shown.
void DecodeB5(std::string& text, const unsigned char* frame, int length, Fields head, Fields rest,
              int headOnlyLength);

}  // namespace kit
