#pragma once

#include "protocol/kit/field.h"
#include "protocol/kit/framereader.h"

namespace kit {

// Copies the rows that have a TAC role into g_tradeTacRecord under
// g_tradeTacMutex; bytes past the frame read 00.
void StoreTacInputs(const FrameReader& frame, Fields fields);

}  // namespace kit
