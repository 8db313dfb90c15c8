#pragma once

#include <string>

#include "protocol/records.h"
#include "protocol/regionprotocol.h"
#include "protocol/tradeparams.h"

// The national-standard variant of the C/B frame family (region item 0) and
// the layouts the frame log's brief decodes use for every region. Static
// functions only; the variant keeps no state.
//
// Builders read the clock once per call and take g_tradeParamsMutex while
// they read the parameters, so callers must not hold that lock. Received
// frames are in serial form; every read is bounded by the received length.
class CGuoBiaoProtocol {
public:
    // Frames sent (bodies from the type byte on).
    static void BuildC0(TradeParams* params, unsigned char* out, int* length);        // 25 bytes
    static void BuildC1(unsigned char* c1Fields, unsigned char* out, int* length);    // 13 bytes
    static void BuildC2(unsigned char* c2Fields, unsigned char* out, int* length);    // 6 bytes
    static void BuildC3(unsigned char* c3Fields, const B4Record* b4, unsigned char* out, int* length);  // 60 bytes
    static void BuildC6(unsigned char* c6Fields, const B4Record* b4, unsigned char* out, int* length);  // 64 bytes
    static void BuildAfterB6(unsigned char* c6Fields, const B6Record* b6, unsigned char* out, int* length);  // 95 bytes
    static void BuildAntennaOn(unsigned char* out, int* length);
    static void BuildAntennaOff(unsigned char* out, int* length);

    // Replies parsed; each returns the frame length its layout expects.
    static int ParseB2(B2Record* record, const unsigned char* frame, int length);
    static int ParseB3(B3Record* record, const unsigned char* frame, int length);
    static int ParseB4(B4Record* record, const unsigned char* frame, int length);
    static int ParseB5(B5Record* record, const unsigned char* frame, int length);
    static int ParseB5Alt(B5Record* record, const unsigned char* frame, int length);
    static int ParseB6(B6Record* record, const unsigned char* frame, int length);

    // Decision steps.
    static int IsEntryTransaction(const B4Record* b4, const TradeParams* params);
    static int OnB0(unsigned char* buffer, int* length);
    static int OnB5(unsigned char* buffer, int* length, int* next);

    // Display decoders: the text is replaced; DecodeFrame leaves it as it is
    // for a type it does not know.
    static void DecodeFrame(std::string& text, const unsigned char* frame, int length);
    static void DecodeB0(std::string& text, const unsigned char* frame, int length);
    static void DecodeB2(std::string& text, const unsigned char* frame, int length);
    static void DecodeB3(std::string& text, const unsigned char* frame, int length);
    static void DecodeB4(std::string& text, const unsigned char* frame, int length);
    static void DecodeB5(std::string& text, const unsigned char* frame, int length);
    static void DecodeB6(std::string& text, const unsigned char* frame, int length);
    static void DecodeC0(std::string& text, const unsigned char* frame, int length);
    static void DecodeC1(std::string& text, const unsigned char* frame, int length);
    static void DecodeC2(std::string& text, const unsigned char* frame, int length);
    static void DecodeC3(std::string& text, const unsigned char* frame, int length);
    static void DecodeC6(std::string& text, const unsigned char* frame, int length);

    // Brief decoders of the frame log, which picks the frames that get one
    // (a B2 that is not a heartbeat, B5, B6) and calls DecodeFrameBrief.
    // Offsets follow the frame's own start bytes. The B5 brief stores the TAC
    // inputs into g_tradeTacRecord.
    static void DecodeFrameBrief(std::string& text, const unsigned char* frame, int length);
    static void DecodeB2Brief(std::string& text, const unsigned char* frame, int length);
    static void DecodeB5Brief(std::string& text, const unsigned char* frame, int length);
    static void DecodeB6Brief(std::string& text, const unsigned char* frame, int length);
};
