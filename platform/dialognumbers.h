#pragma once

#include <string_view>

// How the test dialogs read numbers from their edits.

// A decimal integer at the start of the text (blanks before it skipped),
// 0 when the text does not begin with one; a value past the int range gives
// the nearest end of it.
int ReadLeadingInt(std::string_view text);

// A decimal number with an optional fraction at the start of the text, 0 when
// the text does not begin with one.
float ReadLeadingFloat(std::string_view text);

// The whole text as a signed integer (blanks around it allowed): 0 when it is
// empty, holds anything else or lies past the int range.
int ReadDialogInt(std::string_view text);
