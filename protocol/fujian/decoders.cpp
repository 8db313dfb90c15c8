// Display decoders both 福建 variants show alike: B0, C0, C1 and C2 (their
// B7 is the shared one).

#include <array>

#include "protocol/fujian/fujiancommon.h"
#include "protocol/fujian/replies.h"
#include "protocol/kit/decodetext.h"
#include "protocol/kit/national/frames.h"
#include "protocol/kit/national/replies.h"
#include "protocol/kit/tableedit.h"

namespace {

using kit::Field;
using kit::Print;
namespace national = kit::national;

// Two PSAM terminal numbers, whatever the PSAM count says.
constexpr auto kB0 = kit::Joined(kit::Relabelled(national::kB0Head, 1, "PSAM卡个数:"), std::to_array<Field>({
    {"PSAM卡1终端机编号：", 6, 6, Print::Bytes},
    {"PSAM卡2终端机编号：", 12, 6, Print::Bytes},
    {"算法标识：", 18, 1, Print::Byte},
    {"厂商代码:", 19, 2, Print::Bytes},
    {"RSU编号：", 21, 2, Print::Bytes},
    {"RSU软件版本号：", 23, 2, Print::Bytes},
}));

// C0 ends after the channel; C1 and C2 carry the OBUID alone.
constexpr auto kC0 = kit::Head<6>(national::kC0Head);
constexpr auto kC1 = kit::Head<1>(national::kC1);
constexpr auto kC2 = kit::Head<1>(national::kC2);

using kit::kLengthMismatch;

void Decode(std::string& text, const unsigned char* frame, int length, unsigned char type, kit::Fields lines)
{
    kit::DecodeText(text, frame, length).Heading(type).Lines(lines);
}

}  // namespace

void CFuJianCommon::DecodeB0(std::string& text, const unsigned char* frame, int length)
{
    Decode(text, frame, length, 0xB0, kB0);
}

void CFuJianCommon::DecodeC0(std::string& text, const unsigned char* frame, int length)
{
    Decode(text, frame, length, 0xC0, kC0);
}

void CFuJianCommon::DecodeC1(std::string& text, const unsigned char* frame, int length)
{
    Decode(text, frame, length, 0xC1, kC1);
}

void CFuJianCommon::DecodeC2(std::string& text, const unsigned char* frame, int length)
{
    Decode(text, frame, length, 0xC2, kC2);
}
