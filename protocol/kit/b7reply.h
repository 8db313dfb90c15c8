#pragma once

#include <array>
#include <string>

#include "protocol/kit/field.h"
#include "protocol/kit/national/replies.h"
#include "protocol/kit/recordlist.h"
#include "protocol/kit/tableedit.h"
#include "protocol/records.h"

// The B7 (transaction records or heartbeat) as every variant that reads one
// lays it out: the reply head, the record count at 9, then that many records
// of 23 bytes; 12 bytes with none. Some variants also take a short form
// that ends after the status. Offsets count for two start bytes.

namespace kit {

inline constexpr auto kB7Head = Joined(
    national::kReplyHead, std::to_array<Field>({{"交易记录条数:", 9, 1, Print::Byte, B7Record::recordCount}}));
inline constexpr size_t kB7Count = 2;  // the row of the count byte
inline constexpr RecordList kB7Records{9, 10, B7Record::kRecordSize, B7Record::records, B7Record::kMaxRecords, 12};
// The short form: OBUID and status, no count and no records.
inline constexpr int kB7ShortLength = 11;

// Copy the head and the records and return the length the count asks for
// (the count comes from the RSU: the records copied stop at what the record
// holds and what arrived).
int ParseB7(B7Record* record, const unsigned char* frame, int length);
// The same, but a frame of the short length is taken as the short form.
int ParseB7OrShort(B7Record* record, const unsigned char* frame, int length);

// The head, then the records when the length is the one the count makes.
void DecodeB7(std::string& text, const unsigned char* frame, int length);

}  // namespace kit
