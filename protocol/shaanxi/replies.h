#pragma once

#include <array>

#include "protocol/guangxi/replies.h"
#include "protocol/hebei/file0019.h"
#include "protocol/kit/field.h"
#include "protocol/kit/fieldcopy.h"
#include "protocol/kit/national/replies.h"
#include "protocol/kit/tableedit.h"
#include "protocol/neimenggu/replies.h"

// The 陕西 replies where they differ from 内蒙古's, as its parsers read
// them and its decoders show them; B3, B4 and B5 are read in 内蒙古's
// layouts. Offsets count for two start bytes.

namespace shaanxi {

using kit::Field;
using kit::Print;

// The national B2 with contract type and version as plain bytes and the
// application serial number, without the OBU type.
inline constexpr auto kB2Body = kit::Head<8>(guangxi::kB2Contract);
inline constexpr kit::Reply kB2{kit::national::kReplyHead, kB2Body, 40, kit::ShortForm::ByLength};

// The card's 0019 file as this variant shows it: the vehicle kind, then
// three reserved bytes after the pass-station body. Offsets from its first
// byte.
inline constexpr auto kFile0019Tail = std::to_array<Field>({
    {"车辆种类:", 39, 1, Print::Byte},
    {"预留:", 40, 3},
});
inline constexpr auto kFile0019 =
    kit::Joined(kit::Head<hebei::kFile0019.size() - 1>(hebei::kFile0019), kFile0019Tail);

// 内蒙古's B4 with the 0019 file ending as above.
inline constexpr size_t kB4File0019 = 56;
inline constexpr auto kB4Body = kit::Joined(kit::Head<neimenggu::kB4Body.size() - 1>(neimenggu::kB4Body),
                                            kit::Shifted(kFile0019Tail, kB4File0019));

// 内蒙古's B5 with the write time as the system's.
inline constexpr auto kB5Body = kit::Relabelled(neimenggu::kB5Body, neimenggu::kB5Body.size() - 1, "写系统时间:");

}  // namespace shaanxi
