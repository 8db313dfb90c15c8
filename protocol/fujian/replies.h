#pragma once

#include <array>

#include "protocol/kit/field.h"
#include "protocol/kit/national/replies.h"
#include "protocol/kit/recordlist.h"
#include "protocol/kit/tableedit.h"
#include "protocol/records.h"

// The replies both 福建 variants read alike: B2 and B7. Offsets count for
// two start bytes like every table; their frames carry one, and the readers
// move them back.

namespace fujian {

// The national B2 without contract type, contract version and OBU type; the
// serial number is the application serial number and moves up into the gap.
inline constexpr auto kB2Body = kit::ShiftedFrom(
    kit::Relabelled(kit::Removed(kit::Removed(kit::Removed(kit::national::kB2Body, 8), 2), 1), 1, "应用序列号："), 1,
    -2);
inline constexpr int kB2Length = 38;
// The short form ends after the status.
inline constexpr int kB2ShortLength = 11;

inline constexpr auto kB7Head = std::to_array<kit::Field>({
    {"OBU号：", 4, 4, kit::Print::Bytes, B7Record::obuId},
    {"执行状态码:", 8, 1, kit::Print::Byte, B7Record::status},
    {"交易记录条数:", 9, 1, kit::Print::Byte, B7Record::recordCount},
});
// Start bytes to count byte, BCC and end byte, then 23 bytes per record.
inline constexpr kit::RecordList kB7Records{9, 10, B7Record::kRecordSize, B7Record::records, B7Record::kMaxRecords, 12};

}  // namespace fujian
