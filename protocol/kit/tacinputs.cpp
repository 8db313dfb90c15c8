#include "tacinputs.h"

#include <cstddef>
#include <cstdint>
#include <mutex>

#include "protocol/tradetacrecord.h"

namespace kit {
namespace {

template <size_t N>
void Store(const FrameView& frame, int offset, int startByteOffset, unsigned char (&field)[N])
{
    if (offset < 0)
        return;
    for (size_t i = 0; i < N; ++i) {
        const int64_t position = static_cast<int64_t>(offset) + startByteOffset + static_cast<int64_t>(i);
        field[i] = position < 0 ? 0 : frame[static_cast<size_t>(position)];
    }
}

}  // namespace

void StoreTacInputs(const FrameView& frame, const TacInputOffsets& offsets, int startByteOffset)
{
    std::lock_guard lock(g_tradeTacMutex);
    TradeTacRecord& record = g_tradeTacRecord;
    Store(frame, offsets.psamTerminalNo, startByteOffset, record.psamTerminalNo);
    Store(frame, offsets.tradeTime, startByteOffset, record.tradeTime);
    Store(frame, offsets.psamTradeSerial, startByteOffset, record.psamTradeSerial);
    Store(frame, offsets.amount, startByteOffset, record.amount);
    unsigned char tradeType[1] = {record.tradeType};
    Store(frame, offsets.tradeType, startByteOffset, tradeType);
    record.tradeType = tradeType[0];
}

void StoreTacInputs(const FrameReader& frame, Fields fields)
{
    std::lock_guard lock(g_tradeTacMutex);
    TradeTacRecord& record = g_tradeTacRecord;
    for (const Field& field : fields) {
        unsigned char* target = nullptr;
        size_t size = 0;
        switch (field.tac) {
        case Tac::None: continue;
        case Tac::PsamTerminalNo: target = record.psamTerminalNo; size = sizeof record.psamTerminalNo; break;
        case Tac::TradeTime: target = record.tradeTime; size = sizeof record.tradeTime; break;
        case Tac::TradeType: target = &record.tradeType; size = 1; break;
        case Tac::PsamTradeSerial: target = record.psamTradeSerial; size = sizeof record.psamTradeSerial; break;
        case Tac::Amount: target = record.amount; size = sizeof record.amount; break;
        }
        // The record field's own size, whatever the row's count.
        for (size_t i = 0; i < size; ++i)
            target[i] = frame[field.offset + i];
    }
}

}  // namespace kit
