/*
 * Copies the fields a layout table names from a reply into a record, and works out the length that
 * reply should have.
 */
#include "fieldcopy.h"

namespace kit {

void CopyFields(const FrameReader& frame, unsigned char* record, size_t capacity, Fields fields)
{
    for (const Field& field : fields) {
        if (field.record < 0)
            continue;
        const auto position = static_cast<size_t>(field.record);
        // A field of 8 bytes at position 30 of a 32-byte record keeps its first two.
        for (size_t i = 0; i < field.count && position + i < capacity; ++i)
            record[position + i] = frame[field.offset + i];
    }
}

int ParseReply(const Reply& reply, unsigned char* record, size_t capacity, const unsigned char* frame, int length)
{
    const FrameReader view(frame, length);
    CopyFields(view, record, capacity, reply.head);

    // Adjusted to the frame's start bytes, 11 becoming 10 with one, so it compares directly with
    // the received length.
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
    case ShortForm::ByLengthWithError:
        if (length == shortLength && view[reply.statusOffset] != 0)
            return shortLength;
        break;
    case ShortForm::None:
        break;
    }

    CopyFields(view, record, capacity, reply.body);
    // A cut frame that matches no short form also ends here, and its length then differs from the
    // one returned.
    return view.LengthOf(reply.length);
}

}  // namespace kit
