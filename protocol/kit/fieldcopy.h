#pragma once

#include <cstddef>

#include "protocol/kit/field.h"
#include "protocol/kit/framereader.h"

namespace kit {

// How a parser recognises the RSU's short error form (the frame cut after
// its status byte).
enum class ShortForm {
    None,      // no short form: a cut frame fails on its length
    ByLength,  // the received length is the short length, whatever the status
    ByStatus,  // the status byte is not 00, whatever the length
    // the received length is the short length and the status byte is not
    // 00: a short frame that reports success is no short form
    ByLengthWithError,
};

// A reply frame: the rows the parser copies and the decoders print, and the
// frame length the parser expects, all counted for two start bytes; a frame
// that carries one is read at the same fields and expected one byte shorter.
struct Reply {
    Fields head;        // always copied (OBUID, status)
    Fields body;        // copied unless the short form applies
    int length = 0;     // whole frame, start bytes to end byte
    ShortForm shortForm = ShortForm::None;
    int shortLength = 11;
    size_t statusOffset = 8;
};

// Copies the rows that name a record position from the frame into the
// record. Bytes past the received length read 00, as they do in the
// zero-filled receive buffer; bytes that would fall outside the record are
// dropped.
void CopyFields(const FrameReader& frame, unsigned char* record, size_t capacity, Fields fields);

// Parses a reply and returns the frame length it expects (the short length
// when the short form applies), which the trade engine compares with the
// received length.
int ParseReply(const Reply& reply, unsigned char* record, size_t capacity, const unsigned char* frame, int length);

template <class Record>
int ParseReply(const Reply& reply, Record* record, const unsigned char* frame, int length)
{
    return ParseReply(reply, record->bytes, Record::kSize, frame, length);
}

template <class Record>
void CopyFields(const FrameReader& frame, Record* record, Fields fields)
{
    CopyFields(frame, record->bytes, Record::kSize, fields);
}

}  // namespace kit
