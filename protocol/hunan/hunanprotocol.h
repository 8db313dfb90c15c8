#pragma once

#include <string>

#include "protocol/guangxi/guangxiprotocol.h"
#include "protocol/kit/commonframes.h"
#include "protocol/records.h"
#include "protocol/regionprotocol.h"
#include "protocol/tradeparams.h"

// The 湖南 variant of the C/B frame family (region item 16): frames with two
// start bytes; the RSU's replies carry a data-field length byte after the
// type, which moves every field one byte on. C1 and C2 carry a start or stop
// type, a B0 that is not a power-on report gets a C1 for no OBU, every B4 is
// answered with a C6 that carries its own length byte (there is no C3), the
// exception frames are 广西's C8 and C9, and any B9 is taken. Static
// functions only; the variant keeps no state.
//
// Builders read the clock once per call and take g_tradeParamsMutex while
// they read the parameters, so callers must not hold that lock. Received
// frames are in serial form; every read is bounded by the received length.
class CHuNanProtocol {
public:
    // Frames sent (bodies from the type byte on).
    static void BuildC0(TradeParams* params, unsigned char* out, int* length);        // 17 bytes
    static void BuildC1(unsigned char* c1Fields, unsigned char* out, int* length);    // 6 bytes
    static constexpr auto BuildC2 = &kit::BuildC2StopType01;                           // 6 bytes
    static void BuildC6(unsigned char* c6Fields, const B4Record* b4, unsigned char* out, int* length);  // 57 bytes
    static constexpr auto BuildAntennaOn = &kit::BuildAntennaOn;
    static constexpr auto BuildAntennaOff = &kit::BuildAntennaOff;

    // Replies parsed; each returns the frame length its layout expects.
    static int ParseB2(B2Record* record, const unsigned char* frame, int length);   // 51, short form 12
    static int ParseB3(B3Record* record, const unsigned char* frame, int length);   // 71
    static int ParseB4(B4Record* record, const unsigned char* frame, int length);   // 105
    static int ParseB5(B5Record* record, const unsigned char* frame, int length);   // 48
    static constexpr auto ParseB5Alt = &ParseB5;
    // Stores nothing and returns the received length: every B9 passes.
    static int ParseB9(B9Record* record, const unsigned char* frame, int length);

    // Decision steps. Every B4 is answered with C6, so the C3 slot is never
    // reached under this variant.
    static int IsEntryTransaction(const B4Record* b4, const TradeParams* params);
    static int OnB0(unsigned char* buffer, int* length);
    static constexpr auto OnB5 = &kit::CloseB5WithC1<&BuildC1>;
    static constexpr auto OnB4Exception = &CGuangXiProtocol::OnB4Exception;

    // The display decode: the text is replaced, or left as it is for a type
    // the variant does not know.
    static void DecodeFrame(std::string& text, const unsigned char* frame, int length);
};
