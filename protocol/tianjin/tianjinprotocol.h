#pragma once

#include <string>

#include "protocol/beijing/beijingprotocol.h"
#include "protocol/guobiao/guobiaoprotocol.h"
#include "protocol/kit/commonframes.h"
#include "protocol/kit/entryframe.h"
#include "protocol/kit/exceptionframe.h"
#include "protocol/records.h"
#include "protocol/regionprotocol.h"
#include "protocol/tradeparams.h"

// The 天津 variant of the C/B frame family (region item 1, also chosen by
// the settings name "京津冀"): frames with two start bytes, the national C1,
// C3 and B3, a C2 that always stops with type 01, the 68-byte C6 and, after
// B4, the exception frame C7. Its C0, B2, B5, entry rule and most of its
// displays are 北京's; unlike 北京 it reads every B4 with the plain 40-byte
// pass-station block and takes the class from there. Static functions only;
// no state.
//
// Builders read the clock once per call and take g_tradeParamsMutex while
// they read the parameters, so callers must not hold that lock. Received
// frames are in serial form; every read is bounded by the received length.
class CTianJinProtocol {
public:
    // Frames sent (bodies from the type byte on).
    static constexpr auto BuildC0 = &CBeiJingProtocol::BuildC0;                        // 17 bytes
    static constexpr auto BuildC1 = &kit::BuildC1;                                     // 13 bytes
    static constexpr auto BuildC2 = &kit::BuildC2StopType01;                           // 6 bytes
    static constexpr auto BuildC3 = &kit::BuildC3<B4Record::plainVehicleClass>;  // 60 bytes
    static void BuildC6(unsigned char* c6Fields, const B4Record* b4, unsigned char* out, int* length);  // 68 bytes
    static void BuildC7(unsigned char* c7Fields, const B4Record* b4, unsigned char* out, int* length);  // 64 bytes
    static constexpr auto BuildAntennaOn = &kit::BuildAntennaOn;
    static constexpr auto BuildAntennaOff = &kit::BuildAntennaOff;

    // Replies parsed; each returns the frame length its layout expects.
    static constexpr auto ParseB2 = &CBeiJingProtocol::ParseB2;        // 38, short form 11
    static constexpr auto ParseB3 = &CGuoBiaoProtocol::ParseB3;        // 27
    static int ParseB4(B4Record* record, const unsigned char* frame, int length);  // 105
    static constexpr auto ParseB5 = &CBeiJingProtocol::ParseB5;        // 43, or 21 ending after the terminal
    static constexpr auto ParseB5Alt = &CBeiJingProtocol::ParseB5Alt;  // 43

    // Decision steps. Every B0 that is not a power-on report is answered
    // with a C1 for no OBU; C3 only in an entry lane without a composite
    // trade.
    static constexpr auto IsEntryTransaction = &CBeiJingProtocol::IsEntryTransaction;
    static constexpr auto OnB0 = &kit::AnswerB0WithC1<&kit::BuildC1>;
    static constexpr auto OnB5 = &kit::CloseB5WithC1<&kit::BuildC1>;
    // With the C7 button (1) sends C7 itself; -1 when that send failed.
    static constexpr auto OnB4Exception = &kit::SendExceptionFrame<1, &BuildC7, g_byC7Fields>;

    // Display decoders: the text is replaced; DecodeFrame leaves it as it is
    // for a type it does not know.
    static void DecodeFrame(std::string& text, const unsigned char* frame, int length);
    static constexpr auto DecodeB0 = &CBeiJingProtocol::DecodeB0;
    static constexpr auto DecodeB2 = &CBeiJingProtocol::DecodeB2;
    static constexpr auto DecodeB3 = &CGuoBiaoProtocol::DecodeB3;
    static constexpr auto DecodeB4 = &CBeiJingProtocol::DecodeB4;
    // Ends after the terminal number in the 21-byte form. Stores the PSAM
    // terminal number and each of trade time, trade type and PSAM trade
    // serial that lies in the frame's data into g_tradeTacRecord.
    static void DecodeB5(std::string& text, const unsigned char* frame, int length);
    static constexpr auto DecodeC0 = &CBeiJingProtocol::DecodeC0;
    static constexpr auto DecodeC1 = &CBeiJingProtocol::DecodeC1;
    static constexpr auto DecodeC2 = &CBeiJingProtocol::DecodeC2;
    static constexpr auto DecodeC3 = &CBeiJingProtocol::DecodeC3;
    static constexpr auto DecodeC6 = &CBeiJingProtocol::DecodeC6;  // stores the amount
    static constexpr auto DecodeC7 = &CBeiJingProtocol::DecodeC7;  // stores nothing
};
