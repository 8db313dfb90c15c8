#pragma once

#include <string>

#include "protocol/kit/commonframes.h"
#include "protocol/kit/entryframe.h"
#include "protocol/records.h"
#include "protocol/regionprotocol.h"
#include "protocol/tradeparams.h"

// The 北京 variant of the C/B frame family (region item 22): a short C0, a
// C6 whose division factor follows the card's issuer, the exception frame C7
// after B4, a B0 step that answers with C1, and its own B2, B4 and B5
// layouts. It has no B6 handling. Static functions only; no state.
//
// Builders read the clock once per call and take g_tradeParamsMutex while
// they read the parameters, so callers must not hold that lock. Received
// frames are in serial form with two start bytes; every read is bounded by
// the received length.
class CBeiJingProtocol {
public:
    // Frames sent (bodies from the type byte on).
    static void BuildC0(TradeParams* params, unsigned char* out, int* length);        // 17 bytes
    static constexpr auto BuildC1 = &kit::BuildC1;                                     // 13 bytes
    static constexpr auto BuildC2 = &kit::BuildC2;                                     // 6 bytes
    static constexpr auto BuildC3 = &kit::BuildC3<B4Record::plainVehicleClass>;  // 60 bytes
    static void BuildC6(unsigned char* c6Fields, const B4Record* b4, unsigned char* out, int* length);  // 68 bytes
    static void BuildC7(unsigned char* c7Fields, const B4Record* b4, unsigned char* out, int* length);  // 64 bytes
    static constexpr auto BuildAntennaOn = &kit::BuildAntennaOn;
    static constexpr auto BuildAntennaOff = &kit::BuildAntennaOff;

    // Replies parsed; each returns the frame length its layout expects.
    static int ParseB2(B2Record* record, const unsigned char* frame, int length);
    static int ParseB3(B3Record* record, const unsigned char* frame, int length);
    static int ParseB4(B4Record* record, const unsigned char* frame, int length);
    static int ParseB5(B5Record* record, const unsigned char* frame, int length);
    static int ParseB5Alt(B5Record* record, const unsigned char* frame, int length);

    // Decision steps. Every B0 that is not a power-on report is answered
    // with a C1 for no OBU.
    static int IsEntryTransaction(const B4Record* b4, const TradeParams* params);
    static constexpr auto OnB0 = &kit::AnswerB0WithC1<&kit::BuildC1>;
    static constexpr auto OnB5 = &kit::CloseB5WithC1<&kit::BuildC1>;
    // Sends the chosen exception frame itself; -1 when that send failed.
    static int OnB4Exception(unsigned char* buffer, int length);

    // Display decoders: the text is replaced; DecodeFrame leaves it as it is
    // for a type it does not know.
    static void DecodeFrame(std::string& text, const unsigned char* frame, int length);
    static void DecodeB0(std::string& text, const unsigned char* frame, int length);
    static void DecodeB2(std::string& text, const unsigned char* frame, int length);
    static void DecodeB3(std::string& text, const unsigned char* frame, int length);
    static void DecodeB4(std::string& text, const unsigned char* frame, int length);
    // Stores the PSAM terminal number and, from a frame that carries them,
    // trade time, trade type and PSAM trade serial into g_tradeTacRecord.
    static void DecodeB5(std::string& text, const unsigned char* frame, int length);
    static void DecodeC0(std::string& text, const unsigned char* frame, int length);
    static void DecodeC1(std::string& text, const unsigned char* frame, int length);
    static void DecodeC2(std::string& text, const unsigned char* frame, int length);
    static void DecodeC3(std::string& text, const unsigned char* frame, int length);
    // Stores the amount into g_tradeTacRecord.
    static void DecodeC6(std::string& text, const unsigned char* frame, int length);
    static void DecodeC7(std::string& text, const unsigned char* frame, int length);
};
