#pragma once

#include <mutex>

// The TAC inputs of the last transaction: the frame log's B5 brief decode and
// the TAC check write them on the trade thread, the display decoders and the
// TAC calculator on the window thread.
struct TradeTacRecord {
    unsigned char amount[4] = {};          // big-endian fen, as in the C6 frame
    unsigned char psamTerminalNo[6] = {};  // PSAM卡终端机编号
    unsigned char psamTradeSerial[4] = {}; // PSAM卡交易序号
    unsigned char tradeTime[7] = {};       // BcdDateTime
    unsigned char tradeType = 0;           // the TAC's algorithm id
};

extern std::mutex g_tradeTacMutex;  // guards g_tradeTacRecord
extern TradeTacRecord g_tradeTacRecord;
