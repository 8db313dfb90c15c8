#pragma once

#include <string>

#include "protocol/guizhou/guizhouprotocol.h"
#include "protocol/kit/commonframes.h"
#include "protocol/records.h"
#include "protocol/regionprotocol.h"
#include "protocol/tradeparams.h"

// The 广西 variant of the C/B frame family (region item 5): frames with two
// start bytes, short C0, C1 and C2 without division factors, C3 in entry
// and mark lanes by the lane mode alone, a B4 without physical card data
// whose 0019 file always comes in its 43-byte headed form, and an exception
// step that sends a 5-byte C8 or C9. It reads its B5 with the 贵州 layout.
// Static functions only; the variant keeps no state.
//
// Builders read the clock once per call and take g_tradeParamsMutex while
// they read the parameters, so callers must not hold that lock. Received
// frames are in serial form; every read is bounded by the received length.
class CGuangXiProtocol {
public:
    // Frames sent (bodies from the type byte on).
    static void BuildC0(TradeParams* params, unsigned char* out, int* length);        // 16 bytes
    static constexpr auto BuildC1 = &kit::BuildC1ObuIdOnly;                            // 5 bytes
    static constexpr auto BuildC2 = &kit::BuildC2ObuIdOnly;                            // 5 bytes
    static void BuildC3(unsigned char* c3Fields, const B4Record* b4, unsigned char* out, int* length);  // 52 bytes
    static void BuildC6(unsigned char* c6Fields, const B4Record* b4, unsigned char* out, int* length);  // 56 bytes
    static constexpr auto BuildAntennaOn = &kit::BuildAntennaOn;
    static constexpr auto BuildAntennaOff = &kit::BuildAntennaOff;

    // Replies parsed; each returns the frame length its layout expects.
    static int ParseB2(B2Record* record, const unsigned char* frame, int length);   // 50, short form 11
    static int ParseB3(B3Record* record, const unsigned char* frame, int length);   // 70
    static int ParseB4(B4Record* record, const unsigned char* frame, int length);   // 102
    static constexpr auto ParseB5 = &CGuiZhouProtocol::ParseB5;  // 43
    static constexpr auto ParseB5Alt = ParseB5;

    // Decision steps.
    static int IsEntryTransaction(const B4Record* b4, const TradeParams* params);
    static constexpr auto OnB0 = &kit::AnswerB0WithC1<BuildC1>;
    static constexpr auto OnB5 = &kit::CloseB5WithC1<BuildC1>;
    static int OnB4Exception(unsigned char* buffer, int length);

    // The display decode: the text is replaced, or left as it is for a type
    // the variant does not know.
    static void DecodeFrame(std::string& text, const unsigned char* frame, int length);
};
