#pragma once

#include <array>

#include "protocol/kit/field.h"
#include "protocol/kit/fieldcopy.h"
#include "protocol/kit/national/replies.h"
#include "protocol/kit/tableedit.h"
#include "protocol/records.h"

// The replies B2 to B5 as this variant's parsers copy them and its decoders
// print them: the national layouts where they agree, edited where they
// differ. Offsets count for two start bytes.

namespace beijing {

using kit::Field;
using kit::Print;

// No contract type, contract version or OBU type: the serial (应用序列号)
// follows the issuer and the rest moves up two bytes. The record positions
// of the missing fields keep what an earlier B2 left there.
inline constexpr auto kB2Body = kit::Head<6>(kit::Relabelled(
    kit::ShiftedFrom(kit::Removed(kit::Removed(kit::national::kB2Body, 1), 1), 1, -2), 1, "应用序列号："));
inline constexpr int kB2Length = 38;
inline constexpr kit::Reply kB2{kit::national::kReplyHead, kB2Body, kB2Length, kit::ShortForm::ByLength, 11};

// The issuer code is also kept apart: it decides the pass-station form.
inline constexpr auto kB4Card = kit::Joined(
    kit::national::kB4Card, std::to_array<Field>({{nullptr, 20, 8, Print::Bytes, B4Record::issuerCopy}}));
// The pass-station file follows the issuer: the headed form for a local
// card, a plain body with four reserved bytes for any other. The decoder
// shows the plain layout whatever the card, without looking for the headed
// form's header.
inline constexpr size_t kB4PassStation = kit::national::kB4PassStation;
inline constexpr auto kB4PlainPassStation = kit::Joined(
    kit::Joined(std::to_array<Field>({
                    {nullptr, kB4PassStation, 40, Print::Bytes, B4Record::file0019},
                    {"/************过站信息**********/\n", 0, 0, Print::Heading},
                }),
                kit::Shifted(kit::national::kPassStationLines, kB4PassStation)),
    std::to_array<Field>({{"预留:", kB4PassStation + 36, 4, Print::Bytes}}));
inline constexpr auto kB4HeadedPassStation =
    std::to_array<Field>({{nullptr, kB4PassStation, 39, Print::Bytes, B4Record::file0019}});
inline constexpr kit::Reply kB4Local{{}, kB4HeadedPassStation, 104};
inline constexpr kit::Reply kB4Other{{}, kB4PlainPassStation, 105};

// The write time comes before the PSAM terminal number; OBUID, status, write
// time and terminal number come in the short form too.
inline constexpr auto kB5Head =
    kit::Inserted(kit::ShiftedFrom(kit::national::kB5Head, 2, 4), 2,
                  std::to_array<Field>({{"写系统时间：", 9, 4, Print::Bytes, B5Record::writeTime}}));
// No OBU type, algorithm or key version; the balance shows without its value.
inline constexpr auto kB5Rest =
    kit::Replaced(kit::Shifted(kit::Head<6>(kit::national::kB5Rest), 4), 5,
                  {"交易后余额：", 37, 4, Print::Bytes, B5Record::balanceAfter});
inline constexpr int kB5Length = 43;
// A B5 this long ends after the PSAM terminal number.
inline constexpr int kB5TerminalOnlyLength = 21;
inline constexpr kit::Reply kB5{kB5Head, kB5Rest, kB5Length, kit::ShortForm::ByLength, kB5TerminalOnlyLength};
inline constexpr kit::Reply kB5Alt{kB5Head, kB5Rest, kB5Length};

}  // namespace beijing
