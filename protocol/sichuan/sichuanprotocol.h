#pragma once

#include <atomic>
#include <string>

#include "protocol/guobiao/guobiaoprotocol.h"
#include "protocol/hebei/hebeiprotocol.h"
#include "protocol/kit/commonframes.h"
#include "protocol/records.h"
#include "protocol/regionprotocol.h"
#include "protocol/tradeparams.h"

// The 四川 variant of the C/B frame family (region item 15): frames with two
// start bytes, a C0 that names the link, a C3 and a C6 that write the card's
// 0019 file with its three-byte head and fixed test tails, the C6 sent as C6
// and C7 in turn, and a B7 that is the RSU's seven-byte heartbeat. B2 and B5
// are read as 北京 reads them, the entry rule is the national one. No
// exception or record-read step.
//
// Builders read the clock once per call and take g_tradeParamsMutex while
// they read the parameters, so callers must not hold that lock. Received
// frames are in serial form; every read is bounded by the received length.
class CSiChuanProtocol {
public:
    // Frames sent (bodies from the type byte on).
    static void BuildC0(TradeParams* params, unsigned char* out, int* length);        // 22 bytes
    static constexpr auto BuildC1 = &kit::BuildC1;                                     // 13 bytes
    static constexpr auto BuildC2 = &kit::BuildC2StopType01;                           // 6 bytes, stop type 01
    static void BuildC3(unsigned char* c3Fields, const B4Record* b4, unsigned char* out, int* length);  // 75 bytes
    // C6 and C7 in turn, by g_bSiChuanNextIsC7.
    static void BuildC6(unsigned char* c6Fields, const B4Record* b4, unsigned char* out, int* length);  // 127 bytes
    static constexpr auto BuildAntennaOn = &kit::BuildAntennaOn;
    static constexpr auto BuildAntennaOff = &kit::BuildAntennaOff;

    // Replies parsed; each returns the frame length its layout expects. B2
    // and B5 in 北京's layouts.
    static int ParseB2(B2Record* record, const unsigned char* frame, int length);     // 38, 11 for an error
    static int ParseB3(B3Record* record, const unsigned char* frame, int length);     // 70
    static int ParseB4(B4Record* record, const unsigned char* frame, int length);     // 114
    static int ParseB5(B5Record* record, const unsigned char* frame, int length);     // 43, or 21
    static int ParseB5Alt(B5Record* record, const unsigned char* frame, int length);  // 43
    static int ParseB7(B7Record* record, const unsigned char* frame, int length);     // 7, the heartbeat

    // Decision steps. Every B0 that is not a power-on report is answered
    // with a C1 for no OBU.
    static constexpr auto IsEntryTransaction = &CGuoBiaoProtocol::IsEntryTransaction;
    static constexpr auto OnB0 = &kit::AnswerB0WithC1<&kit::BuildC1>;
    static constexpr auto OnB5 = &kit::CloseB5WithC1<&kit::BuildC1>;

    // Display decoders: the text is replaced; DecodeFrame leaves it as it is
    // for a type it does not know (the C7 that BuildC6 sends in turn among
    // them).
    static void DecodeFrame(std::string& text, const unsigned char* frame, int length);
    static void DecodeB0(std::string& text, const unsigned char* frame, int length);
    static void DecodeB2(std::string& text, const unsigned char* frame, int length);
    static void DecodeB3(std::string& text, const unsigned char* frame, int length);
    static void DecodeB4(std::string& text, const unsigned char* frame, int length);
    // Stores the PSAM terminal number and, past the 21-byte form, trade
    // time, trade type and PSAM trade serial into g_tradeTacRecord.
    static void DecodeB5(std::string& text, const unsigned char* frame, int length);
    static void DecodeB7(std::string& text, const unsigned char* frame, int length);
    static void DecodeC0(std::string& text, const unsigned char* frame, int length);
    static void DecodeC1(std::string& text, const unsigned char* frame, int length);
    static void DecodeC2(std::string& text, const unsigned char* frame, int length);
    static void DecodeC3(std::string& text, const unsigned char* frame, int length);
    // Stores the amount into g_tradeTacRecord.
    static void DecodeC6(std::string& text, const unsigned char* frame, int length);
};

// 1: the next build of slot 24 is a C7, 0: a C6. Only CSiChuanProtocol::
// BuildC6 turns it; it lasts across transactions, connects and region
// changes, 0 at program start.
extern std::atomic<int> g_bSiChuanNextIsC7;
