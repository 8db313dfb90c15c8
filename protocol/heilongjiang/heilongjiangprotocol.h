#pragma once

#include <string>

#include "protocol/guangxi/guangxiprotocol.h"
#include "protocol/kit/commonframes.h"
#include "protocol/records.h"
#include "protocol/regionprotocol.h"
#include "protocol/tradeparams.h"

// The 黑龙江 variant of the C/B frame family (region item 19): frames with
// two start bytes, a 17-byte C0 that ends with the refileflag, C1 and C2
// without division factor or stop type (广西's), C3 and C6 that carry the
// pass-station layout with the entry PSAM, three exception frames after B4
// (C7, C5, C4), and replies whose short error form is told by a non-zero
// status. Static functions only; the variant keeps no state.
//
// IsEntryTransaction and OnB4Exception read nothing but the shared records,
// the parameters and the exception choice: the transparent-channel regions
// install them as their own.
//
// Builders read the clock once per call and take g_tradeParamsMutex while
// they read the parameters, so callers must not hold that lock. Received
// frames are in serial form; every read is bounded by the received length.
class CHeiLongJiangProtocol {
public:
    // Frames sent (bodies from the type byte on).
    static void BuildC0(TradeParams* params, unsigned char* out, int* length);        // 17 bytes
    static constexpr auto BuildC1 = &kit::BuildC1ObuIdOnly;                            // 5 bytes
    static constexpr auto BuildC2 = &kit::BuildC2ObuIdOnly;                            // 5 bytes
    static void BuildC3(unsigned char* c3Fields, const B4Record* b4, unsigned char* out, int* length);  // 52 bytes
    static void BuildC6(unsigned char* c6Fields, const B4Record* b4, unsigned char* out, int* length);  // 56 bytes
    // The exception frames after B4; both read the OBUID of g_b4Record and
    // leave the working record as it is.
    static void BuildC7(unsigned char* c7Fields, unsigned char* out, int* length);    // 5 bytes
    static void BuildC4(unsigned char* c7Fields, unsigned char* out, int* length);    // 14 bytes
    static constexpr auto BuildAntennaOn = &kit::BuildAntennaOn;
    static constexpr auto BuildAntennaOff = &kit::BuildAntennaOff;

    // Replies parsed; each returns the frame length its layout expects, or
    // 11 when the status is not 00.
    static int ParseB2(B2Record* record, const unsigned char* frame, int length);   // 40
    static int ParseB3(B3Record* record, const unsigned char* frame, int length);   // 66
    static int ParseB4(B4Record* record, const unsigned char* frame, int length);   // 108
    static int ParseB5(B5Record* record, const unsigned char* frame, int length);   // 36
    static constexpr auto ParseB5Alt = &ParseB5;
    static int ParseB6(B6Record* record, const unsigned char* frame, int length);   // 61

    // Decision steps. An entry lane writes the card with C3, every other
    // lane debits with C6; a B0 that is not a power-on report gets no reply.
    static int IsEntryTransaction(const B4Record* b4, const TradeParams* params);
    static constexpr auto OnB0 = &kit::IgnoreB0;
    static constexpr auto OnB5 = &kit::CloseB5WithC1<BuildC1>;
    // Sends the chosen exception frame (C7, C5 or C4) itself; -1 when that
    // send failed, 0 otherwise, also when the choice builds nothing.
    static int OnB4Exception(unsigned char* buffer, int length);

    // The display decode: the text is replaced, or left as it is for a type
    // the variant does not know.
    static void DecodeFrame(std::string& text, const unsigned char* frame, int length);
};
