#pragma once

#include <array>
#include <string>

#include "platform/frameview.h"

namespace airmon {

// The Event_report that closes a transaction on the air, and the Special
// request and response the monitor knows by their SpecialNumber. Each
// parser copies the leading bytes of the air frame into its record (bytes
// past the frame's end read 0); each decoder writes the text of every field.

struct EventReportRecord : std::array<unsigned char, 10> {};
struct SpecialRqRecord : std::array<unsigned char, 11> {};
struct SpecialRsRecord : std::array<unsigned char, 20> {};

void ParseEventReport(const FrameView& frame, EventReportRecord& record);
int ParseSpecialRq(const FrameView& frame, SpecialRqRecord& record);
int ParseSpecialRs(const FrameView& frame, SpecialRsRecord& record);

std::string DecodeEventReportText(const EventReportRecord& record);
std::string DecodeSpecialRqText(const SpecialRqRecord& record);
std::string DecodeSpecialRsText(const SpecialRsRecord& record);

}  // namespace airmon
