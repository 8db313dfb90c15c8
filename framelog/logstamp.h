#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/clock.h"

// Between the line formatting and its callers in the frame log.
namespace framelog::detail {

// "[yyyy-mm-dd hh:mm:ss:mmm]  " for a moment, the same text as
// platform::TimestampText, without an allocation. The local date and time of
// the last second seen is kept per thread, so that the stamps within one
// second need no time-zone lookup, which would serialise the logging threads.
class Stamp {
public:
    // The length of every stamp of a four-digit year.
    static constexpr size_t kLength = 27;

    explicit Stamp(platform::WallClock::time_point t);
    std::string_view text() const { return {text_.data(), length_}; }

private:
    std::array<char, 48> text_{};
    size_t length_ = 0;
};

}  // namespace framelog::detail
