#pragma once

#include <array>

namespace perftest {

// The sample writers of the trade and card tests. Each keeps the writer rule
// (samplerule.h) and returns true when it took its sample. The trade-thread
// writers read the reply records and the C6 work record as the trade thread
// left them; the air-monitor writers take an air frame and its length, or
// the bytes the air monitor found in one.

// EndOfTrade (after raising g_nTradeSuccess) and TradeFailed: the running
// totals, taken while the total is not above the target (the total is the
// trade thread's, raised at every good B2, not by this writer). The sample
// whose total equals the target sets the done flag, from either caller.
bool TakeTradeStabilitySample(int nTradeTotal, int nTradeSuccess);

// EndOfTrade: the transaction's time in ms.
bool TakeTradeTimeSample(double dMilliseconds);

// Trade thread, on a power-on B0 once its C0 is built: counts a boot report
// (g_nBootReports modulo 1000); no ring, no done flag.
bool TakeBootReportSample();

// Trade thread, after answering a B4: the last-station before-sample (only in
// a composite trade; counted, no signal), then file 0015 for the issue-info
// test.
void TakeB4Samples();

// Trade thread, after a B5 whose reply went out and whose TAC check (when
// on) passed, in this order: CPU serial, PSAM serial and balance (only while
// NeedsB5SampleCapture), the last-station after-sample (composite trades),
// the TAC sample (not for a traditional trade with state 3).
void TakeB5Samples();

// The single steps of the two above.
bool StoreLastStationBefore();
bool TakeIssueInfoB4();
bool TakeCpuSerialSample();
bool TakePsamSerialSample();
bool TakeBalanceSample();
bool TakeLastStationAfter();
bool TakeTacSample();

// Interference test. The init command repeats the initialisation while
// InterferenceInitDue(), and after each one (C0 built and sent; the handshake
// of the transparent-channel regions stores an empty body) calls
// TakeInterferenceSample, then pauses nInterferenceInterval ms.
bool InterferenceInitDue();
bool TakeInterferenceSample(const unsigned char* body, int length);
// Trade thread, every B0 that is no boot report while the test is enabled:
// the frame into the same ring, no count, no signal. Either store keeps at
// most 128 bytes, and the entry's length says how many it holds.
bool StoreInterferenceB0(const unsigned char* frame, int length);

// Air monitor, on a downlink GetSecure request: the RSU's random number, as
// the air monitor finds it in the request (zeros when the request has none).
bool TakeMacRandomSample(const std::array<unsigned char, 8>& rndRsu);
// Air monitor, on an uplink VST: air bytes 41..83 into the VST side of the
// issue-info ring, while that test still wants samples; no count, no signal.
// Setting g_bVstSeen stays with the caller, since it happens whatever the
// tests.
bool StoreIssueInfoVst(const unsigned char* airFrame, int length);

}  // namespace perftest
