#pragma once

#include <string>

#include "protocol/beijing/beijingprotocol.h"
#include "protocol/guobiao/guobiaoprotocol.h"
#include "protocol/kit/commonframes.h"
#include "protocol/kit/entryframe.h"
#include "protocol/kit/exceptionframe.h"
#include "protocol/records.h"
#include "protocol/regionprotocol.h"
#include "protocol/tianjin/tianjinprotocol.h"
#include "protocol/tradeparams.h"

// The 辽宁Quenby variant of the C/B frame family (region item 7): frames with
// two start bytes, a C0 whose trade type is always 01, the national C1, C2
// and C3, and a 68-byte C6 after every B4 (no entry write), debited in exit
// and combined lanes; after B4 the exception frame C7 ends with four zero
// bytes. Its B2 and B5 are 北京's; its B4 brings the card's 0019 file for a
// composite trade or a card of type 01 only. Static functions only; no
// state.
//
// Builders read the clock once per call and take g_tradeParamsMutex while
// they read the parameters, so callers must not hold that lock. Received
// frames are in serial form; every read is bounded by the received length.
class CLiaoNingQuenbyProtocol {
public:
    // Frames sent (bodies from the type byte on).
    static void BuildC0(TradeParams* params, unsigned char* out, int* length);        // 17 bytes
    static constexpr auto BuildC1 = &kit::BuildC1;                                     // 13 bytes
    static constexpr auto BuildC2 = &kit::BuildC2;                                     // 6 bytes
    // Never reached through the engine, since no B4 is an entry here.
    static constexpr auto BuildC3 = &kit::BuildC3<B4Record::plainVehicleClass>;  // 60 bytes
    static void BuildC6(unsigned char* c6Fields, const B4Record* b4, unsigned char* out, int* length);  // 68 bytes
    static void BuildC7(unsigned char* c7Fields, const B4Record* b4, unsigned char* out, int* length);  // 64 bytes
    static constexpr auto BuildAntennaOn = &kit::BuildAntennaOn;
    static constexpr auto BuildAntennaOff = &kit::BuildAntennaOff;

    // Replies parsed; each returns the frame length its layout expects.
    static constexpr auto ParseB2 = &CBeiJingProtocol::ParseB2;        // 38, short form 11
    static constexpr auto ParseB3 = &CGuoBiaoProtocol::ParseB3;        // 27
    static int ParseB4(B4Record* record, const unsigned char* frame, int length);  // 105, 97 or 65; 11 on error
    static constexpr auto ParseB5 = &CBeiJingProtocol::ParseB5;        // 43, or 21 ending after the terminal
    static constexpr auto ParseB5Alt = &CBeiJingProtocol::ParseB5Alt;  // 43

    // Decision steps. Every B4 is debited; every B0 that is not a power-on
    // report is answered with a C1 for no OBU.
    static int IsEntryTransaction(const B4Record* b4, const TradeParams* params);
    static constexpr auto OnB0 = &kit::AnswerB0WithC1<&kit::BuildC1>;
    static constexpr auto OnB5 = &kit::CloseB5WithC1<&kit::BuildC1>;
    // With the C7 button (1) sends C7 itself; -1 when that send failed.
    static constexpr auto OnB4Exception = &kit::SendExceptionFrame<1, &BuildC7, g_byC7Fields>;

    // Display decoders: the text is replaced; DecodeFrame leaves it as it is
    // for a type it does not know.
    static void DecodeFrame(std::string& text, const unsigned char* frame, int length);
    static void DecodeB0(std::string& text, const unsigned char* frame, int length);
    static void DecodeB2(std::string& text, const unsigned char* frame, int length);
    static constexpr auto DecodeB3 = &CGuoBiaoProtocol::DecodeB3;
    static void DecodeB4(std::string& text, const unsigned char* frame, int length);
    // As 天津 shows and stores a B5.
    static constexpr auto DecodeB5 = &CTianJinProtocol::DecodeB5;
    static void DecodeC0(std::string& text, const unsigned char* frame, int length);
    static void DecodeC1(std::string& text, const unsigned char* frame, int length);
    static void DecodeC2(std::string& text, const unsigned char* frame, int length);
    static void DecodeC3(std::string& text, const unsigned char* frame, int length);
    // Stores the amount into g_tradeTacRecord.
    static void DecodeC6(std::string& text, const unsigned char* frame, int length);
    static void DecodeC7(std::string& text, const unsigned char* frame, int length);
};
