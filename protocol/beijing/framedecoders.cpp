// Display decoders of the frames the bench sends under this variant: C0,
// C1, C2, C3, C6 and C7. A sent body's index n shows at offset n + 3.

#include <array>
#include <cstddef>

#include "protocol/beijing/beijingprotocol.h"
#include "protocol/kit/decodetext.h"
#include "protocol/kit/framedispatch.h"
#include "protocol/kit/national/frames.h"
#include "protocol/kit/tableedit.h"

namespace {

using kit::Field;
using kit::Print;
namespace national = kit::national;

constexpr auto kC3 = kit::Relabelled(national::kC3, national::kC3Head.size(), "/**********过站信息**********/\n");

// The pass station of the C6 and the C7 at `at` under their own heading,
// then four reserved bytes.
constexpr auto PassStationThenReserved(size_t at)
{
    constexpr auto kHeading = std::to_array<Field>({{"/**********过站信息***********/\n", 0, 0, Print::Heading}});
    return kit::Joined(kit::Joined(kHeading, kit::Shifted(national::kPassStationLines, static_cast<long>(at))),
                       std::to_array<Field>({{"预留:", at + 36, 4, Print::Bytes}}));
}

// The 68-byte C6: the amount, shown without its value, follows the trade
// sequence and moves the trade time four bytes on.
constexpr auto kC6 = kit::Joined(
    kit::ShiftedFrom(kit::Inserted(national::kC3Head, 3,
                                   std::to_array<Field>({{"扣款额：", 20, 4, Print::Bytes, kit::kNotKept,
                                                          kit::Tac::Amount}})),
                     4, 4),
    PassStationThenReserved(31));

// The exception frame lays out its fields as the C3 does.
constexpr auto kC7 = kit::Joined(national::kC3Head, PassStationThenReserved(27));

}  // namespace

void CBeiJingProtocol::DecodeC0(std::string& text, const unsigned char* frame, int length)
{
    // Without the national tail.
    kit::DecodeText(text, frame, length).Heading(0xC0).Lines(national::kC0Head);
}

void CBeiJingProtocol::DecodeC1(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText(text, frame, length).Heading(0xC1).Lines(national::kC1);
}

void CBeiJingProtocol::DecodeC2(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText(text, frame, length).Heading(0xC2).Lines(national::kC2);
}

void CBeiJingProtocol::DecodeC3(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText(text, frame, length).Heading(0xC3).Lines(kC3);
}

void CBeiJingProtocol::DecodeC6(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeTable(text, frame, length, 0xC6, kC6);
}

void CBeiJingProtocol::DecodeC7(std::string& text, const unsigned char* frame, int length)
{
    // Stores nothing: the exception frame carries no amount.
    kit::DecodeText(text, frame, length).Heading(0xC7).Lines(kC7);
}
