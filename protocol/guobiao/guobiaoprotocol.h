#pragma once

#include <string>

#include "protocol/kit/commonframes.h"
#include "protocol/kit/entryframe.h"
#include "protocol/records.h"
#include "protocol/regionprotocol.h"
#include "protocol/tradeparams.h"

// The national-standard variant of the C/B frame family (region item 0): the
// national layouts of the kit as they stand, and the brief decodes the frame
// log shows for every region. Static functions only; no state.
//
// Builders read the clock once per call and take g_tradeParamsMutex while
// they read the parameters, so callers must not hold that lock. Received
// frames are in serial form; every read is bounded by the received length.
class CGuoBiaoProtocol {
public:
    // Frames sent (bodies from the type byte on).
    static void BuildC0(TradeParams* params, unsigned char* out, int* length);        // 25 bytes
    static constexpr auto BuildC1 = &kit::BuildC1;                                     // 13 bytes
    static constexpr auto BuildC2 = &kit::BuildC2;                                     // 6 bytes
    static constexpr auto BuildC3 = &kit::BuildC3<B4Record::plainVehicleClass>;  // 60 bytes
    static void BuildC6(unsigned char* c6Fields, const B4Record* b4, unsigned char* out, int* length);  // 64 bytes
    static void BuildAfterB6(unsigned char* c6Fields, const B6Record* b6, unsigned char* out, int* length);  // 95 bytes
    static constexpr auto BuildAntennaOn = &kit::BuildAntennaOn;
    static constexpr auto BuildAntennaOff = &kit::BuildAntennaOff;

    // Replies parsed; each returns the frame length its layout expects.
    static int ParseB2(B2Record* record, const unsigned char* frame, int length);
    static int ParseB3(B3Record* record, const unsigned char* frame, int length);
    static int ParseB4(B4Record* record, const unsigned char* frame, int length);
    static int ParseB5(B5Record* record, const unsigned char* frame, int length);
    static constexpr auto ParseB5Alt = &ParseB5;
    static int ParseB6(B6Record* record, const unsigned char* frame, int length);

    // Decision steps. Only a power-on B0 is answered, by the engine's C0.
    static int IsEntryTransaction(const B4Record* b4, const TradeParams* params);
    static constexpr auto OnB0 = &kit::IgnoreB0;
    static constexpr auto OnB5 = &kit::CloseB5WithC1<&kit::BuildC1>;

    // Display decoders: the text is replaced; DecodeFrame leaves it as it is
    // for a type it does not know. The frames sent are shown by their tables.
    static void DecodeFrame(std::string& text, const unsigned char* frame, int length);
    static void DecodeB0(std::string& text, const unsigned char* frame, int length);
    static void DecodeB2(std::string& text, const unsigned char* frame, int length);
    static void DecodeB3(std::string& text, const unsigned char* frame, int length);
    static void DecodeB4(std::string& text, const unsigned char* frame, int length);
    static void DecodeB5(std::string& text, const unsigned char* frame, int length);
    static void DecodeB6(std::string& text, const unsigned char* frame, int length);

    // Brief decoders of the frame log, which picks the frames that get one
    // (a B2 that is not a heartbeat, B5, B6) and calls DecodeFrameBrief.
    // Offsets follow the frame's own start bytes. The B5 brief stores the TAC
    // inputs into g_tradeTacRecord.
    static void DecodeFrameBrief(std::string& text, const unsigned char* frame, int length);
    static void DecodeB2Brief(std::string& text, const unsigned char* frame, int length);
    static void DecodeB5Brief(std::string& text, const unsigned char* frame, int length);
    static void DecodeB6Brief(std::string& text, const unsigned char* frame, int length);
};
