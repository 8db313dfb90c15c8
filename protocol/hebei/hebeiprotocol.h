#pragma once

#include <string>

#include "protocol/kit/b7reply.h"
#include "protocol/kit/commonframes.h"
#include "protocol/kit/entryframe.h"
#include "protocol/kit/recordread.h"
#include "protocol/records.h"
#include "protocol/regionprotocol.h"
#include "protocol/tradeparams.h"

// The 河北 variant of the C/B frame family (region item 3): a 16-byte C0, a
// 5-byte C1, a C2 with stop type 01, a 59-byte C6 of its own layout, an entry
// rule by the card's user type, its own B2 to B7 layouts, and a record-read
// step that answers B5 with C7 and waits for the B7 with the records. It has
// no exception step and no reply of its own after B6. Static functions only;
// no state.
//
// Builders read the clock once per call and take g_tradeParamsMutex while
// they read the parameters, so callers must not hold that lock. Received
// frames are in serial form with two start bytes; every read is bounded by
// the received length.
class CHeBeiProtocol {
public:
    // Frames sent (bodies from the type byte on).
    static void BuildC0(TradeParams* params, unsigned char* out, int* length);        // 16 bytes
    static constexpr auto BuildC1 = &kit::BuildC1ObuIdOnly;                            // 5 bytes
    static constexpr auto BuildC2 = &kit::BuildC2StopType01;                           // 6 bytes
    static constexpr auto BuildC3 = &kit::BuildC3<B4Record::headedVehicleClass>;  // 60 bytes
    static void BuildC6(unsigned char* c6Fields, const B4Record* b4, unsigned char* out, int* length);  // 59 bytes
    // The record read after B5: OBUID of g_b5Record and the record count.
    static void BuildC7(unsigned char* c7Fields, unsigned char* out, int* length);    // 6 bytes
    static constexpr auto BuildAntennaOn = &kit::BuildAntennaOn;
    static constexpr auto BuildAntennaOff = &kit::BuildAntennaOff;

    // Replies parsed; each returns the frame length its layout expects.
    static int ParseB2(B2Record* record, const unsigned char* frame, int length);
    static int ParseB3(B3Record* record, const unsigned char* frame, int length);
    static int ParseB4(B4Record* record, const unsigned char* frame, int length);
    static int ParseB5(B5Record* record, const unsigned char* frame, int length);
    static int ParseB5Alt(B5Record* record, const unsigned char* frame, int length);
    static int ParseB6(B6Record* record, const unsigned char* frame, int length);
    static constexpr auto ParseB7 = &kit::ParseB7;

    // Decision steps.
    static int IsEntryTransaction(const B4Record* b4, const TradeParams* params);
    static constexpr auto OnB0 = &kit::IgnoreB0;
    // Closes the trade with this variant's C1, through the slot.
    static constexpr auto OnB5 = &kit::CloseB5WithC1<BuildC1>;
    // With the C7 button under "读交易记录" (5): C7, then the B7 with the
    // records closes the trade.
    static constexpr auto OnB5ReadRecord = &kit::ReadRecords<5, &BuildC7, g_byC7Fields>;

    // Display decoders: the text is replaced; DecodeFrame leaves it as it is
    // for a type it does not know.
    static void DecodeFrame(std::string& text, const unsigned char* frame, int length);
    static void DecodeB0(std::string& text, const unsigned char* frame, int length);
    static void DecodeB2(std::string& text, const unsigned char* frame, int length);
    static void DecodeB3(std::string& text, const unsigned char* frame, int length);
    static void DecodeB4(std::string& text, const unsigned char* frame, int length);
    // Stores the PSAM terminal number and, past the short form, trade time,
    // trade type and PSAM trade serial into g_tradeTacRecord.
    static void DecodeB5(std::string& text, const unsigned char* frame, int length);
    static void DecodeB6(std::string& text, const unsigned char* frame, int length);
    static void DecodeB7(std::string& text, const unsigned char* frame, int length);
    static void DecodeC0(std::string& text, const unsigned char* frame, int length);
    static void DecodeC1(std::string& text, const unsigned char* frame, int length);
    static void DecodeC2(std::string& text, const unsigned char* frame, int length);
    static void DecodeC3(std::string& text, const unsigned char* frame, int length);
    // Stores the amount into g_tradeTacRecord.
    static void DecodeC6(std::string& text, const unsigned char* frame, int length);
    static void DecodeC7(std::string& text, const unsigned char* frame, int length);
};
