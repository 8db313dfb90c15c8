#pragma once

namespace kit {

// Builds a variant's record-read frame from its working record.
using RecordReadBuilder = void (*)(unsigned char* fields, unsigned char* out, int* length);

// The step after B5 that asks the RSU for the card's transaction records.
// With the record-read choice (g_nRecordReadFrame) the variant offers, it
// builds the read frame from the working record into buffer and sets next
// to 0, so the trade waits for the B7 with the records. Any other choice
// builds nothing and sets length to 0: the received B5 still in the buffer
// is never sent back. Both give 0.
int ReadRecords(int choice, RecordReadBuilder build, unsigned char* fields, unsigned char* buffer, int* length,
                int* next);

// The same step as a slot function, for a unit to name as its own:
//   static constexpr auto OnB5ReadRecord = &kit::ReadRecords<5, &BuildC7, g_byC7Fields>;
template <int Choice, RecordReadBuilder Build, unsigned char* Fields>
int ReadRecords(unsigned char* buffer, int* length, int* next)
{
    return ReadRecords(Choice, Build, Fields, buffer, length, next);
}

}  // namespace kit
