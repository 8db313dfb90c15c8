#pragma once

#include "protocol/regionprotocol.h"

namespace engine::settings {

// Slot-wise access to a protocol table, by slot number.

inline constexpr int kSlotCount = 35;

// Copies every slot of from that holds a function into to; the slots from
// leaves empty keep what to held.
void WriteFilledSlots(CRegionProtocol& to, const CRegionProtocol& from);

// Whether the slot holds a function.
bool IsSlotFilled(const CRegionProtocol& table, int slot);

// Whether the slot holds the same function in both tables.
bool SameSlot(const CRegionProtocol& a, const CRegionProtocol& b, int slot);

}  // namespace engine::settings
