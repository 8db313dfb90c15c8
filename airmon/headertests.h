#pragma once

#include "platform/frameview.h"

namespace airmon {

// The header tests that class an air frame by fixed bytes and bits of its
// header. Each returns 0 when the frame is of its kind and 1 otherwise, and
// none looks at the frame's length: positions past the end read 0.
//
// The whole-frame form counts from the first byte of the MAC address; the
// second form (second != 0) counts from the segment header of a frame that
// follows another inside one air frame, which has no MAC address and no
// control fields.

// 1 when bit (0 the least significant) of value is set.
int GetBit(unsigned char value, int bit);

int TestBstHeader(const FrameView& frame);
int TestVstHeader(const FrameView& frame);
int TestSpecialRqHeader(const FrameView& frame);
int TestSpecialRsHeader(const FrameView& frame);
int TestGetSecureRqHeader(const FrameView& frame);
int TestGetSecureRsHeader(const FrameView& frame);
int TestTransferChannelRqHeader(const FrameView& frame, int second);
int TestTransferChannelRsHeader(const FrameView& frame, int second);
int TestSetMmiRqHeader(const FrameView& frame, int second);
int TestSetMmiRsHeader(const FrameView& frame, int second);
int TestEventReportHeader(const FrameView& frame);

}  // namespace airmon
