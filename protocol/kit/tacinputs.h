#pragma once

#include "protocol/frameview.h"
#include "protocol/kit/field.h"
#include "protocol/kit/framereader.h"

namespace kit {

// Frame offsets of the TAC inputs a decoder stores into g_tradeTacRecord;
// a negative offset leaves that field as it is.
struct TacInputOffsets {
    int psamTerminalNo = -1;   // 6 bytes
    int tradeTime = -1;        // 7 bytes
    int tradeType = -1;        // 1 byte
    int psamTradeSerial = -1;  // 4 bytes
    int amount = -1;           // 4 bytes
};

// Copies the fields from the frame into g_tradeTacRecord under
// g_tradeTacMutex; bytes past the frame read 00.
void StoreTacInputs(const FrameView& frame, const TacInputOffsets& offsets, int startByteOffset = 0);

// Copies the rows that have a TAC role into g_tradeTacRecord under
// g_tradeTacMutex; bytes past the frame read 00.
void StoreTacInputs(const FrameReader& frame, Fields fields);

}  // namespace kit
