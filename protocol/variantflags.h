#pragma once

#include <atomic>

// Selectors and flags that the region installers set on the window thread
// and the trade thread and the variants read.

// The exception frame chosen beside "异常处理": 1 C7, 2 C8, 3 C9, 4 C5,
// 5 C4, 7 CA; -1 before any choice.
extern std::atomic<int> g_nExceptionFrame;
// The record-read frame chosen under "读交易记录": 5 C7, 6 C8, 7 CB; -1 before
// any choice.
extern std::atomic<int> g_nRecordReadFrame;
// A B7 is accepted in any trade state.
extern std::atomic<int> g_bB7IsHeartbeat;
// With "异常处理" on, the step after B5 is the variant's OnB5Exception.
extern std::atomic<unsigned char> g_bExceptionVariant;
// A good B6 makes the trade state 0xB4 without a reply.
extern std::atomic<unsigned char> g_bSkipAfterB6;
// The installed B5 parsers store the card's write time (B5Record 6..9); it
// goes with them, so a region that installs none keeps the earlier one's.
extern std::atomic<unsigned char> g_bB5WriteTime;
// The region-list item installed at the last connect.
extern std::atomic<int> g_nRegionIndex;
