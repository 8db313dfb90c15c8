#pragma once

#include <cstddef>

namespace kit {

// Offsets and lengths count for two start bytes; a frame with one is read at
// the same fields and expected one byte shorter.
//
// A reply that carries a counted list of fixed-size records (the B7
// transaction records): the count byte says how many follow, and the frame
// length the layout expects grows with it.
struct RecordList {
    size_t countOffset;         // frame offset of the count byte
    size_t firstRecord;         // frame offset of record 0
    size_t recordSize;          // bytes per record
    size_t recordPosition;      // record position of record 0
    size_t maxRecords;          // records the reply record holds
    int lengthWithoutRecords;   // whole frame length with a count of 0
};

// Copies the counted records into the reply record and returns the frame
// length the count asks for (lengthWithoutRecords + recordSize x count),
// which the trade engine compares with the received length.
//
// The count comes from the RSU, so the copy is capped twice: to the records
// the reply record holds, and to the record bytes that arrived (the received
// length less BCC and end byte). Positions the copy does not reach keep what
// the previous frame left, as every parser leaves them.
int ParseRecordList(const RecordList& list, unsigned char* record, size_t capacity, const unsigned char* frame,
                    int length);

template <class Record>
int ParseRecordList(const RecordList& list, Record* record, const unsigned char* frame, int length)
{
    return ParseRecordList(list, record->bytes, Record::kSize, frame, length);
}

}  // namespace kit
