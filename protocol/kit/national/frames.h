#pragma once

#include <array>

#include "protocol/kit/field.h"
#include "protocol/kit/national/replies.h"
#include "protocol/kit/tableedit.h"

// The national layouts of the frames the bench sends, as the decoders show
// them: a sent body's index n stands at offset n + 3.

namespace kit::national {

// Indices 0-15 of every C0: seconds, date and time, lane mode, minimum
// re-read time, power level, channel; then the trade type.
inline constexpr auto kC0Head = std::to_array<Field>({
    {"距离当前的秒数：", 4, 4, Print::Bytes},
    {"当前日期时间：", 8, 7, Print::Bytes},
    {"车道模式：", 15, 1, Print::Byte},
    {"最小重读时间：", 16, 1, Print::Byte},
    {"功率级数：", 17, 1, Print::Byte},
    {"信道号：", 18, 1, Print::Byte},
    {"交易类型：", 19, 1, Print::Byte},
});
inline constexpr auto kC0Tail = std::to_array<Field>({
    {"Worktype：", 20, 1, Print::Byte},
    {"GantryHex：", 21, 3, Print::Bytes},
    {"MarkID：", 24, 2, Print::Bytes},
    {"Reserved：", 26, 2, Print::Bytes},
});
inline constexpr auto kC0 = Joined(kC0Head, kC0Tail);

inline constexpr auto kC1 = std::to_array<Field>({
    {"OBU号：", 4, 4, Print::Bytes},
    {"OBU一级分散因子：", 8, 8, Print::Bytes},
});

inline constexpr auto kC2 = std::to_array<Field>({
    {"OBU号：", 4, 4, Print::Bytes},
    {"StopType：", 8, 1, Print::Byte},
});

inline constexpr size_t kC3PassStation = 27;
inline constexpr auto kC3Head = std::to_array<Field>({
    {"OBU号：", 4, 4, Print::Bytes},
    {"CPU卡一级分散因子：", 8, 8, Print::Bytes},
    {"交易顺序号：", 16, 4, Print::Bytes},
    {"交易时间：", 20, 7, Print::Bytes},
});
inline constexpr auto kC3 = Joined(
    Joined(kC3Head, std::to_array<Field>({{"/***********过站信息**********/\n", 0, 0, Print::Heading}})),
    Shifted(kPassStationLines, kC3PassStation));

// Every C6 is shown in the layout of the C6 after B6, the one after B4
// included; the national C6 stores nothing into the TAC record.
inline constexpr auto kC6 = std::to_array<Field>({
    {"OBU号：", 4, 4, Print::Bytes},
    {"CPU卡一级分散因子：", 8, 8, Print::Bytes},
    {"WriteRecord：", 16, 1, Print::ByteSpaced},
    {"扣款额：", 17, 4, Print::Amount},
    {"ETC门架编号：", 21, 3, Print::Bytes},
    {"省内累计金额：", 24, 3, Print::Bytes},
    {"交易时间：", 27, 7, Print::Bytes},
    {"/**********过站信息**********/\n", 0, 0, Print::Heading},
    {"", 34, 64, Print::Bytes},
});

}  // namespace kit::national
