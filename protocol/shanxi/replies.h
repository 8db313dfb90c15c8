#pragma once

#include <array>
#include <cstddef>

#include "protocol/heilongjiang/replies.h"
#include "protocol/kit/field.h"
#include "protocol/kit/fieldcopy.h"
#include "protocol/kit/national/replies.h"
#include "protocol/kit/tableedit.h"
#include "protocol/records.h"
#include "protocol/shaanxi/replies.h"

// The 山西 B4 as its parser copies it and its decoder shows it. Offsets
// count for two start bytes.

namespace shanxi {

using kit::Field;
using kit::Print;
namespace national = kit::national;

// 黑龙江's card rows (card type, balance, the 0015 file) with the balance
// label's colon full-width; no physical card type or number and no trade
// type, whose record positions keep what an earlier B4 left.
inline constexpr auto kB4Card =
    kit::Relabelled(kit::Head<14>(heilongjiang::kB4Body), 1, "卡余额：");
static_assert(kB4Card[1].offset == 10 && kB4Card[13].offset == 55);

// The card's 0019 file after the 0015 file, without head: the national
// pass-station body, then the vehicle kind and three reserved bytes as
// 陕西 shows them after its head.
inline constexpr size_t kB4File0019 = 57;
inline constexpr size_t kFile0019Size = 40;
// A card of type 01 brings the body cut to 32 bytes.
inline constexpr size_t kCutFile0019Size = 32;
inline constexpr auto kB4File0019Lines = kit::Joined(
    kit::Joined(std::to_array<Field>({
                    {nullptr, kB4File0019, kFile0019Size, Print::Bytes, B4Record::file0019},
                    {"/***********过站信息**********/\n", 0, 0, Print::Heading},
                }),
                kit::Shifted(national::kPassStationLines, kB4File0019)),
    kit::Shifted(shaanxi::kFile0019Tail, static_cast<long>(kB4File0019) - 3));
inline constexpr Field kB4CutFile0019[] = {
    {nullptr, kB4File0019, kCutFile0019Size, Print::Bytes, B4Record::file0019}};

// The card rows alone, then what the card type adds.
inline constexpr kit::Reply kB4Card59{national::kReplyHead, kB4Card, 59};
inline constexpr kit::Reply kB4CpuCard{{}, kB4File0019Lines, 99};
inline constexpr kit::Reply kB4Type01Card{{}, kB4CutFile0019, 91};

}  // namespace shanxi
