/*
 * Writes one timestamped comparison per call into the caller's TestLog, adds the PASS or FAIL text
 * and returns the verdict for the caller to combine.
 */
#include "keyfieldlines.h"

#include "platform/clock.h"

namespace keyfield {

bool NumberLine(TestLog& log, const char* format, int captured, int expected)
{
    log.Append(Format(format, TimestampPrefix().c_str(), captured, expected));
    const bool pass = captured == expected;
    log.Append(pass ? kPass : kFail);
    return pass;
}

bool TextLine(TestLog& log, const char* format, const unsigned char* slot, size_t width, const char* byteForm,
              const std::string& expected, size_t cut)
{
    const std::string actual = HexBytes(slot, width, byteForm);
    // An expected text shorter than the cut is kept whole, and it then fails unless the captured
    // text has the same length.
    const std::string shown = expected.substr(0, cut);
    log.Append(Format(format, TimestampPrefix().c_str(), actual.c_str(), shown.c_str()));
    const bool pass = actual == shown;
    log.Append(pass ? kPass : kFail);
    return pass;
}

}  // namespace keyfield
