#pragma once

#include <string>
#include <string_view>

#include "platform/frameview.h"

namespace engine::session {

// The frame of a line of the frame list: the hex pairs from the first "FF"
// or "ff" on, one every three characters, into the cleared buffer (pairs
// that do not fit are dropped). A line that does not start with "[" comes
// from a saved file and still carries the link's escapes (FE 01 for FF,
// FE 00 for FE), which are undone. false, with an empty buffer, when the
// line holds no such pair.
bool FrameFromLine(std::string_view line, RecvBuffer& frame);

// The text of an antenna frame (type 4C): "打开天线\n" when the byte after the
// type is non-zero, else "关闭天线\n". typeIndex is where the type byte
// stands: 3 with two start bytes, 2 with one.
void AntennaFrameText(std::string& text, const unsigned char* frame, int length, int typeIndex = 3);

// The decode pane's text for a selected line: "帧长度：%d\n", then the antenna
// text of a 4C frame and the decode of the region-list item's dispatcher.
// singleByteStx is the installed variant's start-byte flag. Empty when the
// line holds no frame.
std::string DecodeFrameLine(std::string_view line, int regionItem, int singleByteStx);

}  // namespace engine::session
