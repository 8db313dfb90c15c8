#pragma once

#include "airmon/listenlines.h"

namespace airmon {

// What the air observer learns of an air frame of a known kind: the frame
// with where its key bytes stand (DsrcTest.ini positions, 0 the air frame's
// first byte), and the RSU's random number of a GetSecure request.
void TakeAirFrameSamples(AirFrameKind kind, const unsigned char* airFrame, int length);

}  // namespace airmon
