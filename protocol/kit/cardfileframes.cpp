/*
 * Builds C3 and deduction frames around a card file whose form the caller supplies. Each builder
 * reads the clock, fills the caller's working fields from the B4 and a snapshot of g_tradeParams,
 * then lays out the frame from those fields. The fields must therefore be written before the Send
 * step, which only fills out and sets the length. b4 is dereferenced and must not be null.
 */
#include "cardfileframes.h"

#include "protocol/bcddatetime.h"
#include "protocol/kit/deductionhead.h"
#include "protocol/kit/entryframe.h"
#include "protocol/kit/tradeparamssnapshot.h"

namespace kit {
namespace {

// The trade time goes in exactly once, before or after the file. form.writeFile is called without
// a check, so a form has to set it.
void WriteFileAndTime(FrameWriter& frame, const CardFileForm& form, const unsigned char* passStation,
                      const unsigned char* tradeTime)
{
    if (form.timeFirst)
        frame.Bytes(tradeTime, BcdDateTime::kSize);
    form.writeFile(frame, passStation);
    if (!form.timeFirst)
        frame.Bytes(tradeTime, BcdDateTime::kSize);
}

// Type and OBUID take 1 + 4 bytes, so the file, or the time when timeFirst is set, starts at body
// index 5.
void SendC3(const CardFileForm& form, const unsigned char* c3Fields, unsigned char* out, int* length)
{
    FrameWriter frame(out);
    frame.Byte(0xC3).Bytes(c3Fields + C3Pos::obuId, 4);
    WriteFileAndTime(frame, form, c3Fields + C3Pos::passStation, c3Fields + C3Pos::tradeTime);
    frame.Finish(length);
}

// The four amount bytes after the OBUID move the file or time to body index 9. The type is a
// parameter so that one layout can serve more than one frame type.
void SendDeduction(unsigned char type, const CardFileForm& form, const unsigned char* c6Fields, unsigned char* out,
                   int* length)
{
    FrameWriter frame(out);
    frame.Byte(type).Bytes(c6Fields + C6Pos::obuId, 4).Bytes(c6Fields + C6Pos::amount, 4);
    WriteFileAndTime(frame, form, c6Fields + C6Pos::passStation, c6Fields + C6Pos::tradeTime);
    frame.Finish(length);
}

}  // namespace

void BuildCardFileC3(size_t classPosition, const CardFileForm& form, unsigned char* c3Fields, const B4Record* b4,
                     unsigned char* out, int* length)
{
    const TradeClockReading clock = ReadTradeClock();
    WriteEntryFields(c3Fields, *b4, SnapshotTradeParams(&g_tradeParams), clock, classPosition);
    SendC3(form, c3Fields, out, length);
}

// Differs from the overload above only in how the card positions reach WriteEntryFields: as a set
// of places instead of a single class position.
void BuildCardFileC3(const CardEntryPlaces& places, const CardFileForm& form, unsigned char* c3Fields,
                     const B4Record* b4, unsigned char* out, int* length)
{
    const TradeClockReading clock = ReadTradeClock();
    WriteEntryFields(c3Fields, *b4, SnapshotTradeParams(&g_tradeParams), clock, places);
    SendC3(form, c3Fields, out, length);
}

void BuildCardFileDeduction(unsigned char type, size_t classPosition, std::span<const unsigned char> debitLaneModes,
                            const CardFileForm& form, unsigned char* c6Fields, const B4Record* b4, unsigned char* out,
                            int* length)
{
    const TradeClockReading clock = ReadTradeClock();
    WriteDeductionFields(c6Fields, *b4, SnapshotTradeParams(&g_tradeParams), clock, classPosition, debitLaneModes);
    SendDeduction(type, form, c6Fields, out, length);
}

// Takes no debit lane modes, unlike the overload above; places is all that WriteDeductionFields
// gets besides the record, parameters and clock.
void BuildCardFileDeduction(unsigned char type, const CardEntryPlaces& places, const CardFileForm& form,
                            unsigned char* c6Fields, const B4Record* b4, unsigned char* out, int* length)
{
    const TradeClockReading clock = ReadTradeClock();
    WriteDeductionFields(c6Fields, *b4, SnapshotTradeParams(&g_tradeParams), clock, places);
    SendDeduction(type, form, c6Fields, out, length);
}

}  // namespace kit
