#pragma once

#include <cstddef>
#include <string>

#include "benchdialogs/perfreport/testlog.h"

// The lines of the protocol-data tests: a captured value followed by
// "[实际值]", the expected one by "[理论值]", then the PASS or FAIL text.
namespace keyfield {

inline constexpr const char* kPass = "\t[PASS]\r\n\n";
inline constexpr const char* kFail = "\t[FAIL]\r\n\n";

// A numeric line: format "%s <label>: %d[实际值]  %d[理论值]" (or %x); passes
// when the captured value equals the expected one.
bool NumberLine(TestLog& log, const char* format, int captured, int expected);

// A text line: format "%s <label>: %s[实际值]  %s[理论值]"; width bytes of
// the slot as hex text in the byte form given ("%02X", "%02x"), against the
// expected text cut to `cut` characters. Passes when the two are equal.
bool TextLine(TestLog& log, const char* format, const unsigned char* slot, size_t width, const char* byteForm,
              const std::string& expected, size_t cut);

}  // namespace keyfield
