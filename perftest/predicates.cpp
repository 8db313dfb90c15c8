/*
 * Classifies a trade from single bytes of a B4 record and keeps a second copy of that record under
 * a lock. The forms without argument read g_b4Record unlocked, so they suit the thread that fills
 * it; another thread passes B4RecordCopy() to the forms that take a record.
 */
#include "predicates.h"

#include <mutex>

#include "perftest/perftestconfig.h"

namespace perftest {

namespace {

constexpr unsigned char kCompositeTradeType = 0x10;
constexpr unsigned char kCreditCardType = 0x17;

std::mutex g_b4CopyMutex;  // guards g_b4Copy: the trade thread writes, the report thread reads
B4Record g_b4Copy;

}  // namespace

bool IsCompositeTrade(const B4Record& b4)
{
    return b4.bytes[B4Record::tradeType] == kCompositeTradeType;
}

bool IsCompositeStatus3(const B4Record& b4)
{
    // headedState lies behind the 3-byte head, so it is read only once the trade type shows that
    // head.
    return IsCompositeTrade(b4) && b4.bytes[B4Record::headedState] == 3;
}

bool IsTraditionalStatus3Or4Type17(const B4Record& b4)
{
    // The second alternative does not look at the trade type.
    return IsTraditionalStatus3(b4) ||
           (b4.bytes[B4Record::plainState] == 4 && b4.bytes[B4Record::cardType0015] == kCreditCardType);
}

bool IsTraditionalStatus3(const B4Record& b4)
{
    return b4.bytes[B4Record::tradeType] == 0 && b4.bytes[B4Record::plainState] == 3;
}

bool IsCompositeTrade() { return IsCompositeTrade(g_b4Record); }
bool IsCompositeStatus3() { return IsCompositeStatus3(g_b4Record); }
bool IsTraditionalStatus3Or4Type17() { return IsTraditionalStatus3Or4Type17(g_b4Record); }
bool IsTraditionalStatus3() { return IsTraditionalStatus3(g_b4Record); }

void KeepB4RecordCopy()
{
    std::lock_guard lock(g_b4CopyMutex);
    g_b4Copy = g_b4Record;
}

// The copy is made under the lock, so the caller judges one whole record.
B4Record B4RecordCopy()
{
    std::lock_guard lock(g_b4CopyMutex);
    return g_b4Copy;
}

bool NeedsB5SampleCapture()
{
    return IsTestEnabled(kTestCpuSerial) || IsTestEnabled(kTestPsamSerial) || IsTestEnabled(kTestBalance);
}

}  // namespace perftest
