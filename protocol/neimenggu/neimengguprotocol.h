#pragma once

#include <string>

#include "protocol/fujian/fujiancommon.h"
#include "protocol/guangxi/guangxiprotocol.h"
#include "protocol/guizhou/guizhouprotocol.h"
#include "protocol/hebei/hebeiprotocol.h"
#include "protocol/kit/b7reply.h"
#include "protocol/kit/commonframes.h"
#include "protocol/kit/recordread.h"
#include "protocol/liaoningvarrow/liaoningvarrowprotocol.h"
#include "protocol/records.h"
#include "protocol/regionprotocol.h"
#include "protocol/tradeparams.h"

// The 内蒙古 variant of the C/B frame family (region item 11): frames with
// two start bytes, C3 in entry lanes and C6 in every other, both carrying
// the card's whole 0019 file; the exception frame C8 after B4 and the
// record read C7 after B5, which the RSU answers with a B7 of transaction
// records. Frames that other variants already send or read alike are
// theirs. Static functions only; the variant keeps no state.
//
// Builders read the clock once per call and take g_tradeParamsMutex while
// they read the parameters, so callers must not hold that lock. Received
// frames are in serial form; every read is bounded by the received length.
class CNeiMengGuProtocol {
public:
    // Frames sent (bodies from the type byte on).
    static constexpr auto BuildC0 = &CGuiZhouProtocol::BuildC0;  // 17 bytes, ending in 01
    static constexpr auto BuildC1 = &kit::BuildC1ObuIdOnly;     // 5 bytes: the OBUID alone
    static constexpr auto BuildC2 = &kit::BuildC2ObuIdOnly;     // 5 bytes: no stop type
    // 52 bytes: OBUID, the 0019 file head, the pass-station body, 00, trade
    // time.
    static void BuildC3(unsigned char* c3Fields, const B4Record* b4, unsigned char* out, int* length);
    // 56 bytes: OBUID, amount, then as C3.
    static void BuildC6(unsigned char* c6Fields, const B4Record* b4, unsigned char* out, int* length);
    // The record read: OBUID of g_b5Record and the configured record count.
    static constexpr auto BuildC7 = &CHeBeiProtocol::BuildC7;  // 6 bytes
    static constexpr auto BuildAntennaOn = &kit::BuildAntennaOn;
    static constexpr auto BuildAntennaOff = &kit::BuildAntennaOff;

    // Replies parsed; each returns the frame length its layout expects.
    static constexpr auto ParseB2 = &CGuiZhouProtocol::ParseB2;  // 38, short form 11
    static int ParseB3(B3Record* record, const unsigned char* frame, int length);   // 70
    static int ParseB4(B4Record* record, const unsigned char* frame, int length);   // 101
    static int ParseB5(B5Record* record, const unsigned char* frame, int length);   // 37
    static constexpr auto ParseB5Alt = &ParseB5;
    static constexpr auto ParseB7 = &kit::ParseB7OrShort;  // 11, or 12 + 23 x count

    // Decision steps.
    // C3 in an entry lane (3), C6 in every other, whatever the card.
    static constexpr auto IsEntryTransaction = &CFuJianCommon::IsEntryTransaction;
    static constexpr auto OnB0 = &kit::AnswerB0WithC1<BuildC1>;
    static constexpr auto OnB5 = &kit::CloseB5WithC1<BuildC1>;
    // With the C8 button beside "异常处理" (2): C8 with the B4's OBUID and the
    // card trade serial of the last B5, as 辽宁Varrow sends it; any other
    // choice sends nothing.
    static constexpr auto OnB4Exception = &CLiaoNingVarrowProtocol::OnB4Exception;
    // With the C7 button under "读交易记录" (5): C7, then the B7 with the
    // records closes the trade.
    static constexpr auto OnB5ReadRecord = &kit::ReadRecords<5, BuildC7, g_byC7Fields>;

    // The display decode: the text is replaced, or left as it is for a type
    // the variant does not know.
    static void DecodeFrame(std::string& text, const unsigned char* frame, int length);
};
