#pragma once

#include <array>

#include "protocol/heilongjiang/replies.h"
#include "protocol/kit/fieldcopy.h"
#include "protocol/kit/tableedit.h"
#include "protocol/records.h"

// The 山东 replies where they differ from 黑龙江's: the lengths of B3 and
// B6, and the 000A file kept whole. Offsets count for two start bytes.

namespace shandong {

// 黑龙江's rows, the frame counted to the end of the vehicle file.
inline constexpr kit::Reply kB3{heilongjiang::kHead, heilongjiang::kB3Body, 70, kit::ShortForm::ByStatus};

// The 83-byte 000A file that 黑龙江 shows, kept as it is shown.
inline constexpr auto kB6Body = [] {
    auto rows = kit::Tail<1>(heilongjiang::kB6Body);
    rows[0].record = B6Record::file000A;
    return rows;
}();
static_assert(B6Record::file000A + 83 <= B6Record::kSize);
inline constexpr kit::Reply kB6{heilongjiang::kB6Head, kB6Body, 94, kit::ShortForm::ByStatus};

}  // namespace shandong
