#pragma once

#include "protocol/records.h"

namespace kit {

// Builds a variant's exception frame from its working record and the B4.
using ExceptionBuilder = void (*)(unsigned char* fields, const B4Record* b4, unsigned char* out, int* length);

// The step after a good B4 with "异常处理" ticked. With the exception choice
// (g_nExceptionFrame) the variant offers, it builds the frame from the
// working record and g_b4Record into buffer and sends it at once on the
// trade link: 0 when sent, -1 when the send failed, so the trade engine
// fails the transaction. Any other choice builds and sends nothing and
// gives 0.
int SendExceptionFrame(int choice, ExceptionBuilder build, unsigned char* fields, unsigned char* buffer);

// The same step as a slot function, for a unit to name as its own:
//   static constexpr auto OnB4Exception = &kit::SendExceptionFrame<1, &BuildC7, g_byC7Fields>;
template <int Choice, ExceptionBuilder Build, unsigned char* Fields>
int SendExceptionFrame(unsigned char* buffer, int /*length*/)
{
    return SendExceptionFrame(Choice, Build, Fields, buffer);
}

}  // namespace kit
