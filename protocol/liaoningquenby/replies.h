#pragma once

#include <array>

#include "protocol/beijing/replies.h"
#include "protocol/kit/field.h"
#include "protocol/kit/fieldcopy.h"
#include "protocol/kit/national/replies.h"
#include "protocol/kit/passstationforms.h"
#include "protocol/kit/tableedit.h"
#include "protocol/records.h"

// The B4 of the 辽宁Quenby variant as its parser copies it and its decoders
// print it. Offsets count for two start bytes.

namespace liaoningquenby {

using kit::Field;
using kit::Print;
namespace national = kit::national;

// The national card rows; a non-zero status ends the frame after itself.
inline constexpr kit::Reply kB4Card{national::kReplyHead, national::kB4Card, 65, kit::ShortForm::ByStatus};

// The 0019 part after the card files: the plain 40-byte block (body and
// four reserved bytes) for a composite trade, the 32-byte cut body for card
// type 01, nothing for any other card, an ordinary CPU-card trade included,
// whose positions 133-172 keep what an earlier B4 left.
inline constexpr auto kB4Block = kit::Head<1>(beijing::kB4PlainPassStation);
static_assert(kB4Block[0].record == B4Record::file0019 && kB4Block[0].count == 40);
inline constexpr Field kB4CutBody[] = {{nullptr, national::kB4PassStation, 32, Print::Bytes, B4Record::file0019}};
inline constexpr kit::PassStationForms kB4PassStationForms{
    .plain = {{}, {}, 65},
    .headed = {{}, kB4Block, 105},
    .cut = {{}, kB4CutBody, 97},
    .none = {{}, {}, 65},
};

// The display shows the card rows with its own trade-type label and the
// 40-byte block under its own heading, whatever the card and trade type.
inline constexpr auto kB4CardLines = kit::Relabelled(national::kB4Card, kit::IndexOf(national::kB4Card, 11),
                                                     "交易类型(由于我们采用复合交易，此处应固定为0x10):");
inline constexpr size_t kB4BlockHeading = 1;
static_assert(beijing::kB4PlainPassStation[kB4BlockHeading].print == Print::Heading);
inline constexpr auto kB4BlockLines = kit::Tail<kB4BlockHeading>(
    kit::Relabelled(beijing::kB4PlainPassStation, kB4BlockHeading, "/*******过站信息(0019文件)*******/\n"));

}  // namespace liaoningquenby
