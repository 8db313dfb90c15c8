#pragma once

#include <cstddef>
#include <string>

#include "protocol/kit/b7reply.h"
#include "protocol/kit/commonframes.h"
#include "protocol/kit/recordread.h"
#include "protocol/records.h"
#include "protocol/regionprotocol.h"
#include "protocol/tradeparams.h"

// The 贵州 variant of the C/B frame family (region item 8): frames with two
// start bytes, a short C0, a C6 after every B4, a B4 that carries the card
// file 000E, an exception step (C7 or C6) and a record-read step (C8, then
// the B7 with the transaction records). Static functions only; the variant
// keeps no state.
//
// Builders read the clock once per call and take g_tradeParamsMutex while
// they read the parameters, so callers must not hold that lock. Received
// frames are in serial form; every read is bounded by the received length.
class CGuiZhouProtocol {
public:
    // Frames sent (bodies from the type byte on).
    static void BuildC0(TradeParams* params, unsigned char* out, int* length);        // 17 bytes
    static constexpr auto BuildC1 = &kit::BuildC1;
    static constexpr auto BuildC2 = &kit::BuildC2;
    static void BuildC3(unsigned char* c3Fields, const B4Record* b4, unsigned char* out, int* length);  // 52 bytes
    static void BuildC6(unsigned char* c6Fields, const B4Record* b4, unsigned char* out, int* length);  // 71 bytes
    static void BuildC7(unsigned char* c7Fields, const B4Record* b4, unsigned char* out, int* length);  // 71 bytes
    static void BuildC8(unsigned char* c8Fields, unsigned char* out, int* length);    // 6 bytes
    static constexpr auto BuildAntennaOn = &kit::BuildAntennaOn;
    static constexpr auto BuildAntennaOff = &kit::BuildAntennaOff;

    // The 52-byte entry-write layout (OBUID, pass-station body, 01 02 03 04,
    // trade time) with the vehicle class read at classPosition of the B4
    // record. This variant reads the plain 0019 form's class; 广西 and
    // 福建国标, whose C3 has this layout, read the headed form's.
    static void BuildC3WithClassAt(size_t classPosition, unsigned char* c3Fields, const B4Record* b4,
                                   unsigned char* out, int* length);

    // Replies parsed; each returns the frame length its layout expects.
    static int ParseB2(B2Record* record, const unsigned char* frame, int length);   // 38, short form 11
    static int ParseB3(B3Record* record, const unsigned char* frame, int length);   // 38
    static int ParseB4(B4Record* record, const unsigned char* frame, int length);   // 135 to 178
    static int ParseB5(B5Record* record, const unsigned char* frame, int length);   // 43
    static constexpr auto ParseB5Alt = &ParseB5;
    static constexpr auto ParseB7 = &kit::ParseB7;  // 12 + 23 x count

    // Decision steps.
    static int IsEntryTransaction(const B4Record* b4, const TradeParams* params);
    static constexpr auto OnB0 = &kit::AnswerB0WithC1<&kit::BuildC1>;
    static constexpr auto OnB5 = &kit::CloseB5WithC1<&kit::BuildC1>;
    static int OnB4Exception(unsigned char* buffer, int length);
    // With the C8 button under "读交易记录" (6): C8, then the B7 with the
    // records closes the trade.
    static constexpr auto OnB5ReadRecord = &kit::ReadRecords<6, &BuildC8, g_byC8Fields>;

    // The display decode: the text is replaced, or left as it is for a type
    // the variant does not know.
    static void DecodeFrame(std::string& text, const unsigned char* frame, int length);
};
