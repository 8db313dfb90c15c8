#pragma once

#include <functional>
#include <string>

namespace engine::trade {

// What the trade thread shows of the RSU's location (BB) and scan-zone (BC)
// frames: the texts of edits 1071 to 1075. The window reads them when told
// that they changed.
struct TradeResultTexts {
    std::string startX;     // 1071 交易开始 X
    std::string startY;     // 1072 交易开始 Y
    std::string endX;       // 1073 交易结束 X
    std::string endY;       // 1074 交易结束 Y
    std::string scanZones;  // 1075
};

TradeResultTexts ReadTradeResults();

// Called on the trade thread after the texts changed, outside every lock. It
// must not block; an empty function removes it.
void SetTradeResultsHook(std::function<void()> hook);

// BB: four signed 16-bit values, high byte first, in hundredths, shown as
// "%.2f": frame indices 5-6 and 7-8 (start) and the last four before BCC and
// end byte (end). A frame shorter than 10 bytes has no end values: those
// texts stay as they were.
void ShowLocationResult(const unsigned char* frame, int length);

// BC: "扫描区域个数：%d\r\n" with the count at index 4, then "区域号：" and
// "%2.2X " for each of the count bytes from index 5 on.
void ShowScanZones(const unsigned char* frame, int length);

// Empties the texts. For tests.
void ClearTradeResults();

}  // namespace engine::trade
