#pragma once

#include <string>

#include "protocol/jiangxi/jiangxicommon.h"
#include "protocol/records.h"
#include "protocol/tradeparams.h"

// The 江西Marrick variant of the C/B frame family (region item 10): 江西Hollin
// with two start bytes, a mark-station lane that it announces and writes as
// lane mode 5, a 79-byte C3 with a mark-station block, and a B5 without the
// key version. The rest it shares with 江西Hollin. A good B6 is taken
// without a reply (g_bSkipAfterB6). Static functions only; the variant keeps
// no state, but its C0 leaves lane mode 5 in TradeParams for a mark lane.
class CJiangXiMarrickProtocol {
public:
    // Frames sent (bodies from the type byte on).
    // 16 bytes. A mark-station lane (7) becomes 5 in the parameters first,
    // and every frame up to the next C0 carries 5.
    static void BuildC0(TradeParams* params, unsigned char* out, int* length);
    static constexpr auto BuildC1 = CJiangXiCommon::BuildC1;  // 5 bytes
    static constexpr auto BuildC2 = CJiangXiCommon::BuildC2;  // 5 bytes
    // 79 bytes: OBUID, the pass-station file 0019, the mark-station block
    // (zeros unless the lane mode is 5), the trade time.
    static void BuildC3(unsigned char* c3Fields, const B4Record* b4, unsigned char* out, int* length);
    static constexpr auto BuildC6 = CJiangXiCommon::BuildC6;  // 59 bytes
    static constexpr auto BuildC7 = CJiangXiCommon::BuildC7;  // 6 or 56 bytes
    static constexpr auto BuildCA = CJiangXiCommon::BuildCA;  // 60 bytes
    static constexpr auto BuildAntennaOn = CJiangXiCommon::BuildAntennaOn;
    static constexpr auto BuildAntennaOff = CJiangXiCommon::BuildAntennaOff;

    // Replies parsed; each returns the frame length its layout expects.
    static constexpr auto ParseB2 = CJiangXiCommon::ParseB2;  // 38, short form 11
    static constexpr auto ParseB3 = CJiangXiCommon::ParseB3;  // 70
    static constexpr auto ParseB4 = CJiangXiCommon::ParseB4;  // 126
    // 39, ending with the PSAM trade serial number; the short form of 15
    // bytes ends after the write time.
    static int ParseB5(B5Record* record, const unsigned char* frame, int length);
    // The same layout without the short form.
    static int ParseB5Alt(B5Record* record, const unsigned char* frame, int length);
    static constexpr auto ParseB6 = CJiangXiCommon::ParseB6;  // 40

    // Decision steps. C3 in an entry lane (3) and in a mark-station lane as
    // its C0 announced it (5), whatever the card.
    static int IsEntryTransaction(const B4Record* b4, const TradeParams* params);
    static constexpr auto OnB0 = CJiangXiCommon::OnB0;
    static constexpr auto OnB5 = CJiangXiCommon::OnB5;
    static constexpr auto OnB4Exception = &CJiangXiCommon::OnB4Exception;

    // Display decoders: the text is replaced; DecodeFrame leaves it as it is
    // for a type it does not know (B7 and B8 among them). B5 and C6 also
    // store their TAC inputs.
    static void DecodeFrame(std::string& text, const unsigned char* frame, int length);
    static void DecodeB5(std::string& text, const unsigned char* frame, int length);
};
