// Display decoders of the frames the bench sends under this variant: C0,
// C1, C2, C3, C6 and C7. A sent body's index n shows at offset n + 3.

#include <array>

#include "protocol/hebei/file0019.h"
#include "protocol/hebei/hebeiprotocol.h"
#include "protocol/kit/decodetext.h"
#include "protocol/kit/framedispatch.h"
#include "protocol/kit/national/frames.h"
#include "protocol/kit/tableedit.h"

namespace {

using kit::Field;
using kit::Print;
namespace national = kit::national;

// No trade mode.
constexpr auto kC0 = kit::Head<6>(national::kC0Head);
// No division factor.
constexpr auto kC1 = kit::Head<1>(national::kC1);

// The pass-station body shows as one line of bytes.
constexpr auto kC3 = kit::Joined(
    national::kC3Head,
    std::to_array<Field>({{"过站信息（0012文件）：", national::kC3PassStation, 36, Print::Bytes}}));

// The 59-byte C6: the amount shows without its value, the 0019 file in its
// headed form follows the trade time.
constexpr size_t kC6File0019 = 19;
constexpr auto kC6 = kit::Joined(std::to_array<Field>({
                                     {"OBU号：", 4, 4, Print::Bytes},
                                     {"扣款额：", 8, 4, Print::Bytes, kit::kNotKept, kit::Tac::Amount},
                                     {"交易时间：", 12, 7, Print::Bytes},
                                 }),
                                 kit::Shifted(hebei::kFile0019, kC6File0019));

constexpr auto kC7 = std::to_array<Field>({
    {"OBU号：", 4, 4, Print::Bytes},
    {"交易记录条数:", 8, 1, Print::Byte},
});

}  // namespace

void CHeBeiProtocol::DecodeC0(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText(text, frame, length).Heading(0xC0).Lines(kC0);
}

void CHeBeiProtocol::DecodeC1(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText(text, frame, length).Heading(0xC1).Lines(kC1);
}

void CHeBeiProtocol::DecodeC2(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText(text, frame, length).Heading(0xC2).Lines(national::kC2);
}

void CHeBeiProtocol::DecodeC3(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText(text, frame, length).Heading(0xC3).Lines(kC3);
}

void CHeBeiProtocol::DecodeC6(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeTable(text, frame, length, 0xC6, kC6);
}

void CHeBeiProtocol::DecodeC7(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText(text, frame, length).Heading(0xC7).Lines(kC7);
}
