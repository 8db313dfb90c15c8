#pragma once

#include <string>

// A variant's display dispatcher: replaces the text with the field-by-field
// decode of the frame, or leaves it as it is for a type it does not know.
using FrameDecoder = void (*)(std::string& text, const unsigned char* frame, int length);

// The display dispatcher of a region-list item. nullptr for the items that
// have none (河南, 浙江, 安徽: the pane shows only the length) and for a
// variant not yet part of the bench.
FrameDecoder FindRegionDecoder(int item);
