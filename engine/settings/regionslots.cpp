/*
 * Lets the slots of a protocol table be copied, tested and compared by number, whatever the type
 * of the member behind each. Access turns a member pointer into three plain functions, and kSlots
 * lines these up in slot order. The exported functions loop over that list or index it, and so
 * need no code for a particular slot.
 */
#include "regionslots.h"

#include <array>

namespace engine::settings {

namespace {

// The operations on one slot with the member's type hidden, so that slots of different types fit
// into one array.
struct SlotAccess {
    void (*copy)(CRegionProtocol& to, const CRegionProtocol& from);
    bool (*filled)(const CRegionProtocol& table);
    bool (*same)(const CRegionProtocol& a, const CRegionProtocol& b);
};

template <auto Member>
constexpr SlotAccess Access()
{
    // The lambdas capture nothing, because Member is a template argument, and therefore convert to
    // the plain function pointers that a constexpr table can hold.
    return {
        [](CRegionProtocol& to, const CRegionProtocol& from) { to.*Member = from.*Member; },
        [](const CRegionProtocol& table) { return table.*Member != nullptr; },
        [](const CRegionProtocol& a, const CRegionProtocol& b) { return a.*Member == b.*Member; },
    };
}

// Every slot is one pointer; a slot added to the table must be added below.
static_assert(sizeof(CRegionProtocol) == kSlotCount * sizeof(void*));

// In slot order; the position in this list is the slot number.
constexpr std::array<SlotAccess, kSlotCount> kSlots = {
    Access<&CRegionProtocol::BuildInit>(),
    Access<&CRegionProtocol::ParseE0>(),
    Access<&CRegionProtocol::BuildF1>(),
    Access<&CRegionProtocol::ParseE1>(),
    Access<&CRegionProtocol::BuildF8>(),
    Access<&CRegionProtocol::ParseE8>(),
    Access<&CRegionProtocol::BuildF9>(),
    Access<&CRegionProtocol::ParseE9>(),
    Access<&CRegionProtocol::BuildF2>(),
    Access<&CRegionProtocol::ParseE2>(),
    Access<&CRegionProtocol::BuildF3>(),
    Access<&CRegionProtocol::ParseB2>(),
    Access<&CRegionProtocol::ParseB3>(),
    Access<&CRegionProtocol::ParseB4>(),
    Access<&CRegionProtocol::ParseB5>(),
    Access<&CRegionProtocol::ParseB5Alt>(),
    Access<&CRegionProtocol::ParseB6>(),
    Access<&CRegionProtocol::ParseB7>(),
    Access<&CRegionProtocol::ParseB8>(),
    Access<&CRegionProtocol::ParseB9>(),
    Access<&CRegionProtocol::BuildC0>(),
    Access<&CRegionProtocol::BuildC1>(),
    Access<&CRegionProtocol::BuildC2>(),
    Access<&CRegionProtocol::BuildC3>(),
    Access<&CRegionProtocol::BuildC6>(),
    Access<&CRegionProtocol::BuildAfterB6>(),
    Access<&CRegionProtocol::IsEntryTransaction>(),
    Access<&CRegionProtocol::OnB0>(),
    Access<&CRegionProtocol::OnB5>(),
    Access<&CRegionProtocol::reserved29>(),
    Access<&CRegionProtocol::OnB4Exception>(),
    Access<&CRegionProtocol::OnB5Exception>(),
    Access<&CRegionProtocol::OnB5ReadRecord>(),
    Access<&CRegionProtocol::BuildAntennaOn>(),
    Access<&CRegionProtocol::BuildAntennaOff>(),
};

}  // namespace

void WriteFilledSlots(CRegionProtocol& to, const CRegionProtocol& from)
{
    // A table that fills only ParseB4 changes that one slot of the target; the other 34 keep what
    // they held.
    for (const SlotAccess& slot : kSlots) {
        if (slot.filled(from))
            slot.copy(to, from);
    }
}

bool IsSlotFilled(const CRegionProtocol& table, int slot)
{
    // The range test comes first, so kSlots is not indexed with -1 or 35; such a number simply
    // reads as not filled.
    return slot >= 0 && slot < kSlotCount && kSlots[slot].filled(table);
}

bool SameSlot(const CRegionProtocol& a, const CRegionProtocol& b, int slot)
{
    // Two empty slots also compare equal, so true does not imply that a function is present. A
    // number out of range gives false.
    return slot >= 0 && slot < kSlotCount && kSlots[slot].same(a, b);
}

}  // namespace engine::settings
