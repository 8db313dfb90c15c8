#pragma once

#include <string>

#include "protocol/heilongjiang/heilongjiangprotocol.h"
#include "protocol/kit/commonframes.h"
#include "protocol/records.h"
#include "protocol/regionprotocol.h"
#include "protocol/tradeparams.h"

// The 山东 variant of the C/B frame family (region item 14): 黑龙江's frames
// but for a 70-byte B3, a 94-byte B6 that brings the whole 000A file, and a
// 7-byte exception C7 with two bytes of the trade sequence. Its C3 and C6
// read the entry PSAM and sequence from the card's 0019 file as its own C3
// and C6 write it. Every B4 is taken as a composite trade. Static functions
// only; the variant keeps no state.
//
// Builders read the clock once per call and take g_tradeParamsMutex while
// they read the parameters, so callers must not hold that lock. Received
// frames are in serial form; every read is bounded by the received length.
class CShanDongProtocol {
public:
    // Frames sent (bodies from the type byte on).
    static constexpr auto BuildC0 = &CHeiLongJiangProtocol::BuildC0;  // 17 bytes, ending with the refileflag
    static constexpr auto BuildC1 = CHeiLongJiangProtocol::BuildC1;  // 5 bytes
    static constexpr auto BuildC2 = CHeiLongJiangProtocol::BuildC2;  // 5 bytes
    static void BuildC3(unsigned char* c3Fields, const B4Record* b4, unsigned char* out, int* length);  // 52 bytes
    static void BuildC6(unsigned char* c6Fields, const B4Record* b4, unsigned char* out, int* length);  // 56 bytes
    // The exception frames after B4; both read the OBUID of g_b4Record and
    // leave the working record as it is.
    static void BuildC7(unsigned char* c7Fields, unsigned char* out, int* length);    // 7 bytes
    static constexpr auto BuildC4 = &CHeiLongJiangProtocol::BuildC4;                   // 14 bytes
    static constexpr auto BuildAntennaOn = &kit::BuildAntennaOn;
    static constexpr auto BuildAntennaOff = &kit::BuildAntennaOff;

    // Replies parsed; each returns the frame length its layout expects, or
    // 11 when the status is not 00.
    static constexpr auto ParseB2 = &CHeiLongJiangProtocol::ParseB2;  // 40
    static int ParseB3(B3Record* record, const unsigned char* frame, int length);  // 70
    static constexpr auto ParseB4 = &CHeiLongJiangProtocol::ParseB4;  // 108, trade type set to 10
    static constexpr auto ParseB5 = &CHeiLongJiangProtocol::ParseB5;  // 36
    static constexpr auto ParseB5Alt = ParseB5;
    static int ParseB6(B6Record* record, const unsigned char* frame, int length);  // 94

    // Decision steps. An entry lane writes the card with C3, every other
    // lane debits with C6; a B0 that is not a power-on report gets no reply.
    static constexpr auto IsEntryTransaction = &CHeiLongJiangProtocol::IsEntryTransaction;
    static constexpr auto OnB0 = &kit::IgnoreB0;
    static constexpr auto OnB5 = CHeiLongJiangProtocol::OnB5;
    // Sends the chosen exception frame (C7, C5 or C4) itself; -1 when that
    // send failed, 0 otherwise, also when the choice builds nothing.
    static int OnB4Exception(unsigned char* buffer, int length);

    // Every frame shows as 黑龙江 shows it: the layouts are the same.
    static constexpr auto DecodeFrame = &CHeiLongJiangProtocol::DecodeFrame;
};
