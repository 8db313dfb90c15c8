// Frames the 云南 variant sends of its own: C3 and C6. Both carry the card's
// 40-byte 0019 body (the pass-station layout with the entry PSAM and four
// closing bytes) ahead of the trade time.

#include "protocol/kit/cardfileframes.h"
#include "protocol/kit/passstationpsam.h"
#include "protocol/yunnan/replies.h"
#include "protocol/yunnan/yunnanprotocol.h"

namespace {

// The class, the entry PSAM and its sequence come from the pass-station body
// of the 0019 file the B4 brought.
constexpr kit::CardEntryPlaces kCardEntry{yunnan::kCardVehicleClass, yunnan::kCardEntryPsamNo,
                                          yunnan::kCardEntrySequence};

}  // namespace

void CYunNanProtocol::BuildC3(unsigned char* c3Fields, const B4Record* b4, unsigned char* out, int* length)
{
    kit::BuildCardFileC3(kCardEntry, kit::kBodyThenTime, c3Fields, b4, out, length);
}

void CYunNanProtocol::BuildC6(unsigned char* c6Fields, const B4Record* b4, unsigned char* out, int* length)
{
    kit::BuildCardFileDeduction(0xC6, kCardEntry, kit::kBodyThenTime, c6Fields, b4, out, length);
}
