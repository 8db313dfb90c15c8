#pragma once

#include <array>
#include <string>

#include "airmon/airtext.h"
#include "platform/frameview.h"

namespace airmon {

// SetMMI: the RSU sets the OBU's man-machine interface with one parameter
// byte; the OBU answers with a return status. Whole form at the start of
// the air frame, second form (from the segment header on) after a
// TransferChannel frame.

struct SetMmiRqRecord : std::array<unsigned char, 12> {};
struct SetMmiRsRecord : std::array<unsigned char, 12> {};

// second: 0 for the whole form. Nothing is sought after a SetMMI frame, so
// neither counts what is left; fields past the frame's end read 0.
void ParseSetMmiRq(const FrameView& frame, SetMmiRqRecord& record, int second);
void ParseSetMmiRs(const FrameView& frame, SetMmiRsRecord& record, int second);

// The lines from "段字头:" on, as a second frame shows them too.
void WriteSetMmiRqHeadLines(AirText& text, const SetMmiRqRecord& record);
void WriteSetMmiRsHeadLines(AirText& text, const SetMmiRsRecord& record);

std::string DecodeSetMmiRqText(const SetMmiRqRecord& record);
std::string DecodeSetMmiRsText(const SetMmiRsRecord& record);

}  // namespace airmon
