/*
 * Builds the record-read frame only when the global setting equals the caller's choice; otherwise
 * next keeps the caller's value.
 */
#include "recordread.h"

#include "protocol/variantflags.h"

namespace kit {

int ReadRecords(int choice, RecordReadBuilder build, unsigned char* fields, unsigned char* buffer, int* length,
                int* next)
{
    if (g_nRecordReadFrame.load() != choice) {
        *length = 0;
        return 0;
    }
    build(fields, buffer, length);
    *next = 0;
    return 0;
}

}  // namespace kit
