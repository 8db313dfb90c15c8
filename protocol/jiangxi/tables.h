#pragma once

#include <array>
#include <cstddef>

#include "protocol/fujianguobiao/replies.h"
#include "protocol/hebei/file0019.h"
#include "protocol/kit/field.h"
#include "protocol/kit/national/frames.h"
#include "protocol/kit/national/replies.h"
#include "protocol/kit/tableedit.h"
#include "protocol/records.h"

// The layouts both 江西 variants (Hollin and Marrick) read, write and show
// alike, with Hollin's labels; Marrick relabels the few it prints
// otherwise. Offsets count for two start bytes like every table: Hollin's
// frames carry one, and the readers move them back.

namespace jiangxi {

using kit::Field;
using kit::Print;
namespace national = kit::national;

// The card's pass-station file 0019 in its 43-byte headed form (AA 29 00,
// the body, four reserved bytes), as the B4 brings it and C3, C6 and C7
// write it: 河北's file under the plain heading. Offsets from its first byte.
inline constexpr auto kPassStationBlock = kit::Relabelled(hebei::kFile0019, 0, "/**********过站信息**********/\n");
inline constexpr size_t kPassStationBlockSize = hebei::kFile0019Size;
// CA writes the body without the three header bytes.
inline constexpr auto kPassStationBody =
    kit::Shifted(kit::Removed(kit::Removed(kit::Removed(kPassStationBlock, 1), 1), 1), -3);

// B3 with the OBU's whole vehicle file, as 福建国标 reads it.
inline constexpr auto kB3 = kit::Joined(national::kReplyHead, fujianguobiao::kB3Body);

// B4: card type and balance, the national issue file 0015, the 0019 file and
// 24 bytes that Hollin calls its card file 0009 and Marrick its mark-station
// block. No physical card type, trade type or physical card number: those
// record positions keep what an earlier B4 left.
inline constexpr auto kB4CardOnly =
    kit::Removed(kit::Removed(kit::Removed(national::kB4Card, kit::IndexOf(national::kB4Card, 16)),
                              kit::IndexOf(national::kB4Card, 11)),
                 kit::IndexOf(national::kB4Card, 10));
// The balance follows the card type, the issue file the balance.
inline constexpr auto kB4Card = kit::ShiftedFrom(kit::ShiftedFrom(kB4CardOnly, 1, -2), 2, -4);
inline constexpr size_t kB4File0019 = 57;
inline constexpr size_t kB4Tail = kB4File0019 + kPassStationBlockSize;  // 100
inline constexpr auto kB4Body = kit::Joined(
    kit::Joined(kB4Card, std::to_array<Field>({{nullptr, kB4File0019, kPassStationBlockSize, Print::Bytes,
                                                B4Record::file0019}})),
    kit::Joined(kit::Shifted(kPassStationBlock, kB4File0019),
                std::to_array<Field>({{"0009文件:", kB4Tail, 24, Print::Bytes, B4Record::markStationInfo}})));
inline constexpr auto kB4 = kit::Joined(national::kReplyHead, kB4Body);
inline constexpr int kB4Length = 126;
static_assert(kB4Tail + 24 + 2 == kB4Length);

// Where the B6 fields go in B6Record beside the OBUID and the status.
namespace B6Pos {
inline constexpr int cardNo = 101, consumeTime = 109, keyVersion = 323, algorithmId = 324, psamTradeSerial = 325,
                     tac = 329, writeFileTime = 333;
}
// B6, the card's consumption record after the national OBUID and status
// (the OBU label with an ASCII colon); no short form.
inline constexpr auto kB6 = kit::Joined(kit::Relabelled(kit::Head<2>(national::kB6Head), 0, "OBU号:"),
                                        std::to_array<Field>({
                                            {"IC卡卡号：", 9, 8, Print::Bytes, B6Pos::cardNo},
                                            {"消费时间：", 17, 7, Print::Bytes, B6Pos::consumeTime},
                                            {"密钥版本:", 24, 1, Print::Byte, B6Pos::keyVersion},
                                            {"算法标识:", 25, 1, Print::Byte, B6Pos::algorithmId},
                                            {"PSAM卡交易序号:", 26, 4, Print::Bytes, B6Pos::psamTradeSerial},
                                            {"TAC码:", 30, 4, Print::Bytes, B6Pos::tac},
                                            {"消费写文件时间:", 34, 4, Print::Bytes, B6Pos::writeFileTime},
                                        }));
inline constexpr int kB6Length = 40;

// B9 is shown, never parsed.
inline constexpr auto kB9 = std::to_array<Field>({
    {"OBU号:", 4, 4, Print::Bytes},
    {"执行状态码:", 8, 1, Print::Byte},
    {"CPU卡脱机交易序号：", 9, 2, Print::Bytes},
});

// B0 as the 福建 variants show it, then five reserved bytes.
inline constexpr auto kB0Reserved = std::to_array<Field>({{"保留字节：", 25, 5, Print::Bytes}});

// The frames the bench sends, as the decoders show them: a body index n at
// offset n + 3.
inline constexpr auto kObuId = kit::Head<1>(national::kC1);
inline constexpr size_t kC3PassStation = 8;
inline constexpr auto kC3Head = kit::Joined(kObuId, kit::Shifted(kPassStationBlock, kC3PassStation));
inline constexpr auto kC6 = kit::Joined(
    kit::Joined(kObuId, std::to_array<Field>({{"扣款额：", 8, 4, Print::Bytes, kit::kNotKept, kit::Tac::Amount}})),
    kit::Joined(kit::Shifted(kPassStationBlock, 12), std::to_array<Field>({{"交易时间：", 55, 7, Print::Bytes}})));
// C7 and C9: the OBUID and the write-file parameter, then, unless the frame
// ends there, the pass-station file and the trade time.
inline constexpr auto kWriteFileHead =
    kit::Joined(kObuId, std::to_array<Field>({{"写文件参数：", 8, 1, Print::Byte}}));
inline constexpr int kWriteFileOnlyLength = 11;
inline constexpr auto kWriteFileRest = kit::Joined(kit::Shifted(kPassStationBlock, 9),
                                                   std::to_array<Field>({{"交易时间：", 52, 7, Print::Bytes}}));
inline constexpr auto kCA = kit::Joined(
    kit::Joined(kObuId, std::to_array<Field>({{"IC卡卡号：", 8, 8, Print::Bytes}})),
    kit::Joined(kit::Shifted(kPassStationBody, 16), std::to_array<Field>({{"交易时间：", 56, 7, Print::Bytes}})));

}  // namespace jiangxi
