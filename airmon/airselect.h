#pragma once

#include <string>
#include <string_view>

namespace airmon {

// The air frame of a selected air-list line, classed by the header tests in
// a fixed order and decoded: the text for the air decode pane. Header lines,
// lines of another direction, frames of no kind and a GetSecure or
// TransferChannel frame followed by bytes that are no frame which may follow
// it give an empty text; a frame line that is malformed gives
// kMalformedAirLine.
std::string DecodeAirFrameLine(std::string_view line);

// The air frame a line can carry: the frame buffer of one selection.
inline constexpr int kAirFrameBufferBytes = 512;

inline constexpr const char* kMalformedAirLine = "空中帧数据行格式有误，无法解码\n";

}  // namespace airmon
