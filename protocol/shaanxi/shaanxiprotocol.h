#pragma once

#include <string>

#include "protocol/guangxi/guangxiprotocol.h"
#include "protocol/guizhou/guizhouprotocol.h"
#include "protocol/hebei/hebeiprotocol.h"
#include "protocol/kit/commonframes.h"
#include "protocol/neimenggu/neimengguprotocol.h"
#include "protocol/records.h"
#include "protocol/regionprotocol.h"
#include "protocol/tradeparams.h"

// The 陕西 variant of the C/B frame family (region item 12): frames with
// two start bytes, a C6 after every B4 that carries the card's whole 0019
// file, and the exception frame C7 after B4, which carries the write-file
// setting and, when that is 1, the whole 0019 file. It reads B3, B4 and B5
// as 内蒙古 does; frames that other variants already send alike are theirs.
// Static functions only; the variant keeps no state.
//
// Builders read the clock once per call and take g_tradeParamsMutex while
// they read the parameters, so callers must not hold that lock. Received
// frames are in serial form; every read is bounded by the received length.
class CShaanXiProtocol {
public:
    // Frames sent (bodies from the type byte on).
    static constexpr auto BuildC0 = &CHeBeiProtocol::BuildC0;  // 16 bytes, ending with the channel
    static constexpr auto BuildC1 = &kit::BuildC1ObuIdOnly;   // 5 bytes: the OBUID alone
    static constexpr auto BuildC2 = &kit::BuildC2StopType01;  // 6 bytes: stop type 01
    // 52 bytes: OBUID, pass-station body, 01 02 03 04, trade time; never
    // chosen by this variant's entry rule.
    static constexpr auto BuildC3 = &CGuangXiProtocol::BuildC3;
    // 59 bytes: OBUID, amount, the 0019 file (head, pass-station body,
    // 01 02 03 04), trade time.
    static void BuildC6(unsigned char* c6Fields, const B4Record* b4, unsigned char* out, int* length);
    // The exception frame: OBUID and the write-file setting, 6 bytes; with
    // the setting 1 the 0019 file and the trade time follow, 56 bytes.
    static void BuildC7(unsigned char* c7Fields, const B4Record* b4, unsigned char* out, int* length);
    static constexpr auto BuildAntennaOn = &kit::BuildAntennaOn;
    static constexpr auto BuildAntennaOff = &kit::BuildAntennaOff;

    // Replies parsed; each returns the frame length its layout expects.
    static int ParseB2(B2Record* record, const unsigned char* frame, int length);  // 40, short form 11
    static constexpr auto ParseB3 = &CNeiMengGuProtocol::ParseB3;                 // 70
    static constexpr auto ParseB4 = &CNeiMengGuProtocol::ParseB4;                 // 101
    static constexpr auto ParseB5 = &CNeiMengGuProtocol::ParseB5;                 // 37
    static constexpr auto ParseB5Alt = ParseB5;

    // Decision steps.
    // Every B4 is answered with C6, an entry lane with an amount of 0.
    static constexpr auto IsEntryTransaction = &CGuiZhouProtocol::IsEntryTransaction;
    static constexpr auto OnB0 = &kit::AnswerB0WithC1<BuildC1>;
    static constexpr auto OnB5 = &kit::CloseB5WithC1<BuildC1>;
    // With the C7 button beside "异常处理" (1): C7 from g_b4Record; any other
    // choice sends nothing.
    static int OnB4Exception(unsigned char* buffer, int length);

    // The display decode: the text is replaced, or left as it is for a type
    // the variant does not know.
    static void DecodeFrame(std::string& text, const unsigned char* frame, int length);
};
