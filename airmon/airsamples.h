#pragma once

#include "airmon/listenlines.h"

// The performance-test samples an air frame of a known kind feeds: its key
// bytes (DsrcTest.ini positions, 0 the air frame's first byte) for the
// air-data test, the RSU's random number of a GetSecure request, the issue
// information of a VST. Key bytes past the air frame's end read 0.
void TakeAirFrameSamples(AirFrameKind kind, const unsigned char* airFrame, int length);
