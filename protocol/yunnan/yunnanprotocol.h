#pragma once

#include <string>

#include "protocol/guangxi/guangxiprotocol.h"
#include "protocol/hebei/hebeiprotocol.h"
#include "protocol/heilongjiang/heilongjiangprotocol.h"
#include "protocol/kit/b7reply.h"
#include "protocol/kit/commonframes.h"
#include "protocol/kit/recordread.h"
#include "protocol/neimenggu/neimengguprotocol.h"
#include "protocol/records.h"
#include "protocol/regionprotocol.h"
#include "protocol/tradeparams.h"

// The 云南 variant of the C/B frame family (region item 4): frames with two
// start bytes, C3 in entry lanes and C6 in every other, both carrying the
// pass-station layout with the entry PSAM as the card's 40-byte 0019 body;
// four exception frames after B4 (C5, C8, C9, C4), the record read C7 after
// B5 answered by a B7 of transaction records, the card's 000A file in B6 and
// its offline trade serial in B9. Frames that other variants already send or
// read alike are theirs. Static functions only; the variant keeps no state.
//
// Builders read the clock once per call and take g_tradeParamsMutex while
// they read the parameters, so callers must not hold that lock. Received
// frames are in serial form; every read is bounded by the received length.
class CYunNanProtocol {
public:
    // Frames sent (bodies from the type byte on).
    static constexpr auto BuildC0 = &CHeiLongJiangProtocol::BuildC0;  // 17 bytes, ending in the refileflag
    static constexpr auto BuildC1 = &kit::BuildC1ObuIdOnly;          // 5 bytes: the OBUID alone
    static constexpr auto BuildC2 = &kit::BuildC2ObuIdOnly;          // 5 bytes: no stop type
    // 52 bytes: OBUID, the pass-station body, 01 02 03 04, trade time.
    static void BuildC3(unsigned char* c3Fields, const B4Record* b4, unsigned char* out, int* length);
    // 56 bytes: OBUID, amount, then as C3.
    static void BuildC6(unsigned char* c6Fields, const B4Record* b4, unsigned char* out, int* length);
    // The exception C4: OBUID of g_b4Record and the mark station.
    static constexpr auto BuildC4 = &CHeiLongJiangProtocol::BuildC4;  // 14 bytes
    // The record read: OBUID of g_b5Record and the configured record count.
    static constexpr auto BuildC7 = &CHeBeiProtocol::BuildC7;  // 6 bytes
    static constexpr auto BuildAntennaOn = &kit::BuildAntennaOn;
    static constexpr auto BuildAntennaOff = &kit::BuildAntennaOff;

    // Replies parsed; each returns the frame length its layout expects.
    static constexpr auto ParseB2 = &CGuangXiProtocol::ParseB2;       // 50, short form 11
    static constexpr auto ParseB3 = &CNeiMengGuProtocol::ParseB3;     // 70
    static int ParseB4(B4Record* record, const unsigned char* frame, int length);  // 111
    static constexpr auto ParseB5 = &CHeBeiProtocol::ParseB5;         // 43, or 21 ending after the terminal
    static constexpr auto ParseB5Alt = &CHeBeiProtocol::ParseB5Alt;   // 43
    static int ParseB6(B6Record* record, const unsigned char* frame, int length);  // 94
    static constexpr auto ParseB7 = &kit::ParseB7OrShort;  // 11, or 12 + 23 x count
    static int ParseB9(B9Record* record, const unsigned char* frame, int length);  // 13

    // Decision steps.
    // C3 in an entry lane (3), C6 in every other, whatever the card.
    static constexpr auto IsEntryTransaction = &CHeiLongJiangProtocol::IsEntryTransaction;
    static constexpr auto OnB0 = &kit::AnswerB0WithC1<BuildC1>;
    static constexpr auto OnB5 = &kit::CloseB5WithC1<BuildC1>;
    // Sends the chosen exception frame itself: C5 (4), C8 (2), C9 (3) or C4
    // (5); -1 when the send failed, 0 when sent, 2 for a choice it does not
    // serve, which sends nothing.
    static int OnB4Exception(unsigned char* buffer, int length);
    // With the C7 button under "读交易记录" (5): C7, then the B7 with the
    // records closes the trade; any other choice sends nothing.
    static constexpr auto OnB5ReadRecord = &kit::ReadRecords<5, BuildC7, g_byC7Fields>;

    // The display decode: the text is replaced, or left as it is for a type
    // the variant does not know.
    static void DecodeFrame(std::string& text, const unsigned char* frame, int length);
};
