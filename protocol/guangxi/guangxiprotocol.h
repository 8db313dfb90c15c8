#pragma once

#include <string>

#include "protocol/records.h"
#include "protocol/regionprotocol.h"
#include "protocol/tradeparams.h"

// The 广西 variant of the C/B frame family (region item 5): frames with two
// start bytes, short C0, C1 and C2 without division factors, C3 in entry
// and mark lanes by the lane mode alone, a B4 without physical card data
// whose 0019 file always comes in its 43-byte headed form, and an exception
// step that sends a 5-byte C8 or C9. It reads its B5 with the 贵州 layout.
// Static functions only; the variant keeps no state.
//
// Builders read the clock once per call and take g_tradeParamsMutex while
// they read the parameters, so callers must not hold that lock. Received
// frames are in serial form; every read is bounded by the received length.
class CGuangXiProtocol {
public:
    // Frames sent (bodies from the type byte on).
    static void BuildC0(TradeParams* params, unsigned char* out, int* length);        // 16 bytes
    static void BuildC1(unsigned char* c1Fields, unsigned char* out, int* length);    // 5 bytes
    static void BuildC2(unsigned char* c2Fields, unsigned char* out, int* length);    // 5 bytes
    static void BuildC3(unsigned char* c3Fields, const B4Record* b4, unsigned char* out, int* length);  // 52 bytes
    static void BuildC6(unsigned char* c6Fields, const B4Record* b4, unsigned char* out, int* length);  // 56 bytes
    static void BuildAntennaOn(unsigned char* out, int* length);
    static void BuildAntennaOff(unsigned char* out, int* length);

    // Replies parsed; each returns the frame length its layout expects.
    static int ParseB2(B2Record* record, const unsigned char* frame, int length);   // 50, short form 11
    static int ParseB3(B3Record* record, const unsigned char* frame, int length);   // 70
    static int ParseB4(B4Record* record, const unsigned char* frame, int length);   // 102
    static int ParseB5(B5Record* record, const unsigned char* frame, int length);   // 43
    static int ParseB5Alt(B5Record* record, const unsigned char* frame, int length);

    // Decision steps.
    static int IsEntryTransaction(const B4Record* b4, const TradeParams* params);
    static int OnB0(unsigned char* buffer, int* length);
    static int OnB5(unsigned char* buffer, int* length, int* next);
    static int OnB4Exception(unsigned char* buffer, int length);

    // Display decoders: the text is replaced; DecodeFrame leaves it as it is
    // for a type it does not know.
    static void DecodeFrame(std::string& text, const unsigned char* frame, int length);
    static void DecodeB0(std::string& text, const unsigned char* frame, int length);
    static void DecodeB2(std::string& text, const unsigned char* frame, int length);
    static void DecodeB3(std::string& text, const unsigned char* frame, int length);
    static void DecodeB4(std::string& text, const unsigned char* frame, int length);
    static void DecodeB5(std::string& text, const unsigned char* frame, int length);
    static void DecodeC0(std::string& text, const unsigned char* frame, int length);
    static void DecodeC1(std::string& text, const unsigned char* frame, int length);
    static void DecodeC2(std::string& text, const unsigned char* frame, int length);
    static void DecodeC3(std::string& text, const unsigned char* frame, int length);
    static void DecodeC6(std::string& text, const unsigned char* frame, int length);
    static void DecodeC8(std::string& text, const unsigned char* frame, int length);
    static void DecodeC9(std::string& text, const unsigned char* frame, int length);
};
