#include "fieldcopy.h"

#include <cstdint>

namespace kit {
namespace {

unsigned char ByteAt(const FrameView& frame, size_t offset, int startByteOffset)
{
    const int64_t position = static_cast<int64_t>(offset) + startByteOffset;
    return position < 0 ? 0 : frame[static_cast<size_t>(position)];
}

}  // namespace

void CopyFields(const FrameView& frame, unsigned char* record, size_t capacity, std::span<const FieldCopy> fields,
                int startByteOffset)
{
    for (const FieldCopy& field : fields) {
        for (size_t i = 0; i < field.count && field.record + i < capacity; ++i)
            record[field.record + i] = ByteAt(frame, field.frame + i, startByteOffset);
    }
}

int ParseReply(const ReplyLayout& layout, unsigned char* record, size_t capacity, const unsigned char* frame,
               int length, int startByteOffset)
{
    const FrameView view(frame, length);
    CopyFields(view, record, capacity, layout.head, startByteOffset);

    const int shortLength = layout.shortLength + startByteOffset;
    switch (layout.shortForm) {
    case ShortForm::ByLength:
        if (length == shortLength)
            return shortLength;
        break;
    case ShortForm::ByStatus:
        if (ByteAt(view, layout.statusOffset, startByteOffset) != 0)
            return shortLength;
        break;
    case ShortForm::None:
        break;
    }

    CopyFields(view, record, capacity, layout.body, startByteOffset);
    return layout.length + startByteOffset;
}

void CopyFields(const FrameReader& frame, unsigned char* record, size_t capacity, Fields fields)
{
    for (const Field& field : fields) {
        if (field.record < 0)
            continue;
        const auto position = static_cast<size_t>(field.record);
        for (size_t i = 0; i < field.count && position + i < capacity; ++i)
            record[position + i] = frame[field.offset + i];
    }
}

int ParseReply(const Reply& reply, unsigned char* record, size_t capacity, const unsigned char* frame, int length)
{
    const FrameReader view(frame, length);
    CopyFields(view, record, capacity, reply.head);

    const int shortLength = view.LengthOf(reply.shortLength);
    switch (reply.shortForm) {
    case ShortForm::ByLength:
        if (length == shortLength)
            return shortLength;
        break;
    case ShortForm::ByStatus:
        if (view[reply.statusOffset] != 0)
            return shortLength;
        break;
    case ShortForm::None:
        break;
    }

    CopyFields(view, record, capacity, reply.body);
    return view.LengthOf(reply.length);
}

}  // namespace kit
