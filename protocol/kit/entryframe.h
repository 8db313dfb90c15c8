#pragma once

#include <cstddef>

#include "protocol/records.h"

namespace kit {

// The national entry write C3, 60 bytes: OBUID, CPU card division factor,
// trade sequence number, trade time and the pass-station body, laid out in
// g_byC3Fields and sent from there. Variants differ only in where the
// vehicle class comes from in the B4 record (the plain or the headed form
// of the card's 0019 file).
void BuildC3(size_t classPosition, unsigned char* c3Fields, const B4Record* b4, unsigned char* out, int* length);

// The same builder as a slot function, for a unit to name as its own:
//   static constexpr auto BuildC3 = &kit::BuildC3<B4Record::plainVehicleClass>;
template <size_t ClassPosition>
void BuildC3(unsigned char* c3Fields, const B4Record* b4, unsigned char* out, int* length)
{
    BuildC3(ClassPosition, c3Fields, b4, out, length);
}

}  // namespace kit
