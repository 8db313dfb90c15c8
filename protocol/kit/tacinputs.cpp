/*
 * Fills the TAC inputs in g_tradeTacRecord from a frame: a row's role picks the destination field
 * and its width, and the row's offset says where in the frame to start reading.
 */
#include "tacinputs.h"

#include <cstddef>
#include <mutex>

#include "protocol/tradetacrecord.h"

namespace kit {

void StoreTacInputs(const FrameReader& frame, Fields fields)
{
    // Held over the whole loop, so a thread that takes this mutex never sees one frame's inputs
    // half written.
    std::lock_guard lock(g_tradeTacMutex);
    TradeTacRecord& record = g_tradeTacRecord;
    for (const Field& field : fields) {
        unsigned char* target = nullptr;
        size_t size = 0;
        switch (field.tac) {
        // Goes on to the next row, so the copy below never runs for a row without a role.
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
