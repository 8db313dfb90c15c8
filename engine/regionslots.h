#pragma once

#include "engine/regiontable.h"
#include "protocol/regionprotocol.h"

// Slot-wise access to a protocol table, by slot number.

// Copies the listed slots of from into to; every other slot of to stays.
void CopySlots(CRegionProtocol& to, const CRegionProtocol& from, SlotSet slots);

// Whether the slot holds a function.
bool IsSlotFilled(const CRegionProtocol& table, int slot);

// Whether the slot holds the same function in both tables.
bool SameSlot(const CRegionProtocol& a, const CRegionProtocol& b, int slot);
