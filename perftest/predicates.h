#pragma once

#include "protocol/records.h"

namespace perftest {

// Predicates on the card data of the most recent B4. The trade thread uses
// them to choose the B4 and B5 samples, the evaluators to judge them. The
// forms without argument read g_b4Record; the others read the record given.

// Trade type 0x10: a composite-application trade, whose B4 carries file
// 0019 behind a 3-byte head.
bool IsCompositeTrade(const B4Record& b4);
bool IsCompositeTrade();

// Composite, and the circulation state of file 0019 is 3.
bool IsCompositeStatus3(const B4Record& b4);
bool IsCompositeStatus3();

// Traditional (trade type 0) with circulation state 3; or circulation state
// 4 on a credit card (type 0x17 in file 0015), whatever the trade type.
bool IsTraditionalStatus3Or4Type17(const B4Record& b4);
bool IsTraditionalStatus3Or4Type17();

// Traditional with circulation state 3: such a trade gives no TAC sample.
bool IsTraditionalStatus3(const B4Record& b4);
bool IsTraditionalStatus3();

// The B4 record as the trade thread last handled it. The trade thread keeps
// a copy after each B4 it handled; the evaluators judge with that copy, as
// the thread may be parsing the next B4 into g_b4Record meanwhile.
void KeepB4RecordCopy();
B4Record B4RecordCopy();

// The CPU-serial, PSAM-serial or balance test is enabled.
bool NeedsB5SampleCapture();

}  // namespace perftest
