#pragma once

#include <string>
#include <string_view>

namespace platform {

bool IsValidUtf8(std::string_view bytes);

// Text the bench reads (ini files, saved frame lines) may be UTF-8 or GBK.
// Valid UTF-8 is returned as it is; anything else is read as GBK. Bytes that
// are neither become '?', so a damaged file still yields its readable text.
std::string ToUtf8(std::string_view bytes);

}  // namespace platform

namespace platform {

// Columns the text takes in a fixed-width font: a non-ASCII character (CJK
// in practice) takes two, as its GBK form takes two bytes.
size_t DisplayWidth(std::string_view utf8);

// The longest leading part of the text whose display width is at most
// width, never cutting a character.
std::string_view CutToWidth(std::string_view utf8, size_t width);

}  // namespace platform
