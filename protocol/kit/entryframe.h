#pragma once

#include <cstddef>

#include "protocol/bcddatetime.h"
#include "protocol/kit/passstationpsam.h"
#include "protocol/records.h"
#include "protocol/tradeparams.h"

namespace kit {

// The fields every entry write keeps at the national places of its working
// record (g_byC3Fields), whatever its frame then carries: the OBUID, the
// trade time of the builder's one clock reading and the card's pass-station
// body. The plain body reads the class where the B4 parser kept it
// (classPosition); the body with the entry PSAM reads the card's entry
// fields at places.
void WriteEntryFields(unsigned char* c3Fields, const B4Record& b4, const TradeParams& params,
                      const TradeClockReading& clock, size_t classPosition);
void WriteEntryFields(unsigned char* c3Fields, const B4Record& b4, const TradeParams& params,
                      const TradeClockReading& clock, const CardEntryPlaces& places);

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
