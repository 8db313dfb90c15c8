#pragma once

#include <cstddef>
#include <span>

#include "protocol/kit/file0019head.h"
#include "protocol/kit/framewriter.h"
#include "protocol/kit/passstationpsam.h"
#include "protocol/records.h"

// The entry writes and deductions that send, after the OBUID (and a
// deduction's amount), the card's 0019 file in the variant's form and the
// trade time in the variant's order. The fields are laid out at the national
// places of the working record first (WriteEntryFields,
// WriteDeductionFields), where the TAC check reads them, and the frame is
// copied from there.

namespace kit {

// Writes the card's 0019 file as a frame carries it, from the 36-byte
// pass-station body in the working record.
using CardFileWriter = void (*)(FrameWriter& frame, const unsigned char* passStation);

struct CardFileForm {
    CardFileWriter writeFile;
    bool timeFirst;  // the trade time goes ahead of the file, not after it
};

// The 40-byte 0019 body, then the trade time, or the other way round; the
// whole file (head, body, 01 02 03 04), then the trade time.
inline constexpr CardFileForm kBodyThenTime{WriteFile0019Body, false};
inline constexpr CardFileForm kTimeThenBody{WriteFile0019Body, true};
inline constexpr CardFileForm kWholeFileThenTime{WriteFile0019, false};

// C3, OBUID, then the card's file and the trade time. The plain
// pass-station body reads the class at classPosition; the body with the
// entry PSAM reads the card's entry fields at places.
void BuildCardFileC3(size_t classPosition, const CardFileForm& form, unsigned char* c3Fields, const B4Record* b4,
                     unsigned char* out, int* length);
void BuildCardFileC3(const CardEntryPlaces& places, const CardFileForm& form, unsigned char* c3Fields,
                     const B4Record* b4, unsigned char* out, int* length);

// type (C6, or the frame a variant sends in its place), OBUID, amount (the
// configured one in debitLaneModes, else zero), then the card's file and the
// trade time; the pass-station body as for the C3.
void BuildCardFileDeduction(unsigned char type, size_t classPosition, std::span<const unsigned char> debitLaneModes,
                            const CardFileForm& form, unsigned char* c6Fields, const B4Record* b4, unsigned char* out,
                            int* length);
void BuildCardFileDeduction(unsigned char type, const CardEntryPlaces& places, const CardFileForm& form,
                            unsigned char* c6Fields, const B4Record* b4, unsigned char* out, int* length);

}  // namespace kit
