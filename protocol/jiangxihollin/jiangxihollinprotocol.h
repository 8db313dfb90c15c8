#pragma once

#include <string>

#include "protocol/jiangxi/jiangxicommon.h"
#include "protocol/records.h"
#include "protocol/tradeparams.h"

// The 江西Hollin variant of the C/B frame family (region item 9). Its
// frames carry one start byte. Apart from that, its 55-byte C3, its B5 with
// the key version and a few labels, it is 江西Marrick: the short C0, C1 and
// C2, C6, the exception frames C7 and CA, the B2, B3, B4 and B6 layouts, the
// decision steps and most decoders are shared. A good B6 is taken without a
// reply (g_bSkipAfterB6). Static functions only; the variant keeps no state.
class CJiangXiHollinProtocol {
public:
    // Frames sent (bodies from the type byte on).
    static constexpr auto BuildC0 = CJiangXiCommon::BuildC0;  // 16 bytes
    static constexpr auto BuildC1 = CJiangXiCommon::BuildC1;  // 5 bytes
    static constexpr auto BuildC2 = CJiangXiCommon::BuildC2;  // 5 bytes
    // 55 bytes: OBUID, the pass-station file 0019, the trade time.
    static void BuildC3(unsigned char* c3Fields, const B4Record* b4, unsigned char* out, int* length);
    static constexpr auto BuildC6 = CJiangXiCommon::BuildC6;  // 59 bytes
    static constexpr auto BuildC7 = CJiangXiCommon::BuildC7;  // 6 or 56 bytes
    static constexpr auto BuildCA = CJiangXiCommon::BuildCA;  // 60 bytes
    static constexpr auto BuildAntennaOn = CJiangXiCommon::BuildAntennaOn;
    static constexpr auto BuildAntennaOff = CJiangXiCommon::BuildAntennaOff;

    // Replies parsed; each returns the frame length its layout expects, one
    // less than with two start bytes.
    static constexpr auto ParseB2 = CJiangXiCommon::ParseB2;  // 37, short form 10
    static constexpr auto ParseB3 = CJiangXiCommon::ParseB3;  // 69
    static constexpr auto ParseB4 = CJiangXiCommon::ParseB4;  // 125
    // 39, ending with the key version; the short form of 14 bytes ends after
    // the write time.
    static int ParseB5(B5Record* record, const unsigned char* frame, int length);
    // The same layout without the short form.
    static int ParseB5Alt(B5Record* record, const unsigned char* frame, int length);
    static constexpr auto ParseB6 = CJiangXiCommon::ParseB6;  // 39

    // Decision steps.
    static constexpr auto IsEntryTransaction = CJiangXiCommon::IsEntryTransaction;
    static constexpr auto OnB0 = CJiangXiCommon::OnB0;
    static constexpr auto OnB5 = CJiangXiCommon::OnB5;
    static constexpr auto OnB4Exception = &CJiangXiCommon::OnB4Exception;

    // Display decoders: the text is replaced; DecodeFrame leaves it as it is
    // for a type it does not know (B7 and B8 among them). B5 and C6 also
    // store their TAC inputs.
    static void DecodeFrame(std::string& text, const unsigned char* frame, int length);
    static void DecodeB5(std::string& text, const unsigned char* frame, int length);
};
