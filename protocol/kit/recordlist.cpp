#include "recordlist.h"

#include <cstdint>

#include "platform/frameview.h"
#include "protocol/kit/framereader.h"

namespace kit {
namespace {

// BCC and end byte after the records.
constexpr int64_t kTrailer = 2;

}  // namespace

int ParseRecordList(const RecordList& list, unsigned char* record, size_t capacity, const unsigned char* frame,
                    int length)
{
    const FrameView view(frame, length);
    const int startByteOffset = FrameReader(frame, length).StartBytes() - 2;
    const int64_t countAt = static_cast<int64_t>(list.countOffset) + startByteOffset;
    const size_t count = countAt < 0 ? 0 : view[static_cast<size_t>(countAt)];

    // Frame offsets of the first record byte and of the first byte past the
    // record area that arrived.
    const int64_t first = static_cast<int64_t>(list.firstRecord) + startByteOffset;
    const int64_t arrivedEnd = static_cast<int64_t>(view.size()) - kTrailer;
    const size_t copied = count < list.maxRecords ? count : list.maxRecords;
    for (size_t i = 0; i < copied * list.recordSize; ++i) {
        const int64_t from = first + static_cast<int64_t>(i);
        const size_t to = list.recordPosition + i;
        if (from < 0 || from >= arrivedEnd || to >= capacity)
            break;
        record[to] = view[static_cast<size_t>(from)];
    }
    return list.lengthWithoutRecords + static_cast<int>(list.recordSize * count) + startByteOffset;
}

}  // namespace kit
