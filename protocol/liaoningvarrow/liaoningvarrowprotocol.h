#pragma once

#include <string>

#include "protocol/guangxi/guangxiprotocol.h"
#include "protocol/guizhou/guizhouprotocol.h"
#include "protocol/kit/b7reply.h"
#include "protocol/kit/commonframes.h"
#include "protocol/kit/recordread.h"
#include "protocol/records.h"
#include "protocol/regionprotocol.h"
#include "protocol/tradeparams.h"

// The 辽宁Varrow variant of the C/B frame family (region item 6): frames
// with two start bytes, the 17-byte C0 of 贵州, the 5-byte C1 and C2 and the
// 52-byte C3 of 广西, a 59-byte C6 after every B4, a B4 with the 43-byte
// 0019 file and no card or trade type, a B5 that carries the card write
// time, an exception step that sends C8 instead of C6, and a record-read
// step that answers B5 with C7 and waits for the B7 with the records.
// Static functions only; the variant keeps no state.
//
// Builders read the clock once per call and take g_tradeParamsMutex while
// they read the parameters, so callers must not hold that lock. Received
// frames are in serial form; every read is bounded by the received length.
class CLiaoNingVarrowProtocol {
public:
    // Frames sent (bodies from the type byte on).
    static constexpr auto BuildC0 = &CGuiZhouProtocol::BuildC0;  // 17 bytes
    static constexpr auto BuildC1 = &kit::BuildC1ObuIdOnly;     // 5 bytes
    static constexpr auto BuildC2 = &kit::BuildC2ObuIdOnly;     // 5 bytes
    // Never called while IsEntryTransaction is 0; the class comes from the
    // headed 0019 file, where this variant's B4 parser puts it.
    static constexpr auto BuildC3 = &CGuangXiProtocol::BuildC3;                                         // 52 bytes
    static void BuildC6(unsigned char* c6Fields, const B4Record* b4, unsigned char* out, int* length);  // 59 bytes
    // The record read after B5: OBUID of g_b5Record and one record.
    static void BuildC7(unsigned char* c7Fields, unsigned char* out, int* length);  // 6 bytes
    static constexpr auto BuildAntennaOn = &kit::BuildAntennaOn;
    static constexpr auto BuildAntennaOff = &kit::BuildAntennaOff;

    // Replies parsed; each returns the frame length its layout expects.
    static constexpr auto ParseB2 = &CGuiZhouProtocol::ParseB2;                    // 38, short form 11
    static int ParseB3(B3Record* record, const unsigned char* frame, int length);  // 70
    static int ParseB4(B4Record* record, const unsigned char* frame, int length);  // 101
    static int ParseB5(B5Record* record, const unsigned char* frame, int length);  // 43
    static constexpr auto ParseB5Alt = &ParseB5;
    static constexpr auto ParseB7 = &kit::ParseB7OrShort;  // 12 + 23 x count, short form 11

    // Decision steps.
    static constexpr auto IsEntryTransaction = &CGuiZhouProtocol::IsEntryTransaction;  // always C6
    static constexpr auto OnB0 = &kit::AnswerB0WithC1<BuildC1>;
    static constexpr auto OnB5 = &kit::CloseB5WithC1<BuildC1>;
    // With the C8 button beside "异常处理" (2): C8 with the CPU card trade
    // serial number of the last B5, sent in place of the C6.
    static int OnB4Exception(unsigned char* buffer, int length);
    // With the C7 button under "读交易记录" (5): C7, then the B7 with the
    // records closes the trade.
    static constexpr auto OnB5ReadRecord = &kit::ReadRecords<5, &BuildC7, g_byC7Fields>;

    // The display decode: the text is replaced, or left as it is for a type
    // the variant does not know. B5 stores its TAC inputs, C6 its amount.
    static void DecodeFrame(std::string& text, const unsigned char* frame, int length);
};
