#pragma once

#include <string>

#include "protocol/guizhou/guizhouprotocol.h"
#include "protocol/hebei/hebeiprotocol.h"
#include "protocol/kit/commonframes.h"
#include "protocol/records.h"
#include "protocol/regionprotocol.h"
#include "protocol/tradeparams.h"

// The 武汉 variant of the C/B frame family (region item 13): frames with two
// start bytes; a C6 after every B4 that writes the card's 0019 file in this
// variant's own 40-byte record; a B5 answered with C8, which writes the
// first 48 bytes of the card's 000A file and leaves the trade to the RSU's
// B8; the exception frame C7 after B4. It writes no C3 (no transaction is an
// entry) and answers no B0 but the power-on report. Static functions only;
// the variant keeps no state.
//
// Builders read the clock once per call and take g_tradeParamsMutex while
// they read the parameters, so callers must not hold that lock. Received
// frames are in serial form; every read is bounded by the received length.
class CWuHanProtocol {
public:
    // Frames sent (bodies from the type byte on).
    static constexpr auto BuildC0 = &CGuiZhouProtocol::BuildC0;  // 17 bytes, ending in 01
    static constexpr auto BuildC1 = &kit::BuildC1ObuIdOnly;     // 5 bytes
    static constexpr auto BuildC2 = &kit::BuildC2StopType01;    // 6 bytes, stop type 01
    static void BuildC6(unsigned char* c6Fields, const B4Record* b4, unsigned char* out, int* length);  // 59 bytes
    // The exception frame after B4.
    static void BuildC7(unsigned char* c7Fields, const B4Record* b4, unsigned char* out, int* length);  // 55 bytes
    // The 000A write after B5, for the OBU of g_b5Record; c8Fields is not read.
    static void BuildC8(unsigned char* c8Fields, unsigned char* out, int* length);    // 53 bytes
    static constexpr auto BuildAntennaOn = &kit::BuildAntennaOn;
    static constexpr auto BuildAntennaOff = &kit::BuildAntennaOff;

    // Replies parsed; each returns the frame length its layout expects.
    static int ParseB2(B2Record* record, const unsigned char* frame, int length);   // 40, short form 11
    static constexpr auto ParseB3 = &CHeBeiProtocol::ParseB3;                        // 70
    static int ParseB4(B4Record* record, const unsigned char* frame, int length);   // 149
    static int ParseB5(B5Record* record, const unsigned char* frame, int length);   // 37
    static constexpr auto ParseB5Alt = &ParseB5;
    static int ParseB8(B8Record* record, const unsigned char* frame, int length);   // 11

    // Decision steps.
    static int IsEntryTransaction(const B4Record* b4, const TradeParams* params);
    static constexpr auto OnB0 = &kit::IgnoreB0;
    // C8, and the trade waits for the B8 that closes it.
    static int OnB5(unsigned char* buffer, int* length, int* next);
    // Sends the C7 itself with the exception choice C7; -1 when that send
    // failed.
    static int OnB4Exception(unsigned char* buffer, int length);

    // Display decoders: the text is replaced; DecodeFrame leaves it as it is
    // for a type it does not know.
    static void DecodeFrame(std::string& text, const unsigned char* frame, int length);
    // Stores the PSAM terminal number into g_tradeTacRecord.
    static void DecodeB0(std::string& text, const unsigned char* frame, int length);
    static void DecodeB2(std::string& text, const unsigned char* frame, int length);
    static void DecodeB3(std::string& text, const unsigned char* frame, int length);
    static void DecodeB4(std::string& text, const unsigned char* frame, int length);
    // Stores trade time, PSAM trade serial and trade type into
    // g_tradeTacRecord.
    static void DecodeB5(std::string& text, const unsigned char* frame, int length);
    static void DecodeB8(std::string& text, const unsigned char* frame, int length);
    static void DecodeC0(std::string& text, const unsigned char* frame, int length);
    static void DecodeC1(std::string& text, const unsigned char* frame, int length);
    static void DecodeC2(std::string& text, const unsigned char* frame, int length);
    static void DecodeC3(std::string& text, const unsigned char* frame, int length);
    // Stores the amount into g_tradeTacRecord.
    static void DecodeC6(std::string& text, const unsigned char* frame, int length);
    static void DecodeC7(std::string& text, const unsigned char* frame, int length);
    static void DecodeC8(std::string& text, const unsigned char* frame, int length);
};
