#pragma once

#include <atomic>
#include <string>

#include "protocol/beijing/beijingprotocol.h"
#include "protocol/guangxi/guangxiprotocol.h"
#include "protocol/guobiao/guobiaoprotocol.h"
#include "protocol/kit/commonframes.h"
#include "protocol/kit/entryframe.h"
#include "protocol/liaoningquenby/liaoningquenbyprotocol.h"
#include "protocol/records.h"
#include "protocol/regionprotocol.h"
#include "protocol/shaanxi/shaanxiprotocol.h"
#include "protocol/tradeparams.h"

// The 山西 variant of the C/B frame family (region item 2): frames with two
// start bytes, a 56-byte C6 after every good B4 (never C3), and, with
// "异常处理" on, a test of exception handling in two alternating turns: C6
// after B4 and the stop frame C2 after B5, then the exception frame C7
// (naming the trade time of the last C6) after B4 and C1 after B5. Its B4
// brings the card's 0019 file as long as the card type says. Frames that
// other variants already send and read alike are theirs. Static functions;
// the only state is the three bytes of the exception turns below.
//
// Builders read the clock once per call and take g_tradeParamsMutex while
// they read the parameters, so callers must not hold that lock. Received
// frames are in serial form; every read is bounded by the received length.
class CShanXiProtocol {
public:
    // Frames sent (bodies from the type byte on).
    static constexpr auto BuildC0 = &CBeiJingProtocol::BuildC0;  // 17 bytes, ending with the trade mode
    static constexpr auto BuildC1 = &kit::BuildC1ObuIdOnly;     // 5 bytes: the OBUID alone
    static constexpr auto BuildC2 = &kit::BuildC2;               // 6 bytes, stop type 00
    // The national 60-byte C3, class from the plain 0019 file; never chosen
    // by this variant's entry rule.
    static constexpr auto BuildC3 = &kit::BuildC3<B4Record::plainVehicleClass>;
    // OBUID, amount, pass-station body, the 0019 file's vehicle kind and
    // reserved bytes, trade time: 56 bytes.
    static void BuildC6(unsigned char* c6Fields, const B4Record* b4, unsigned char* out, int* length);
    // The exception frame: OBUID and the trade time of the last C6 built
    // (c6Fields), no time of its own. 12 bytes.
    static void BuildC7(unsigned char* c7Fields, const unsigned char* c6Fields, const B4Record* b4,
                        unsigned char* out, int* length);
    static constexpr auto BuildAntennaOn = &kit::BuildAntennaOn;
    static constexpr auto BuildAntennaOff = &kit::BuildAntennaOff;

    // Replies parsed; each returns the frame length its layout expects.
    static constexpr auto ParseB2 = &CShaanXiProtocol::ParseB2;        // 40, short form 11
    static constexpr auto ParseB3 = &CGuoBiaoProtocol::ParseB3;        // 27
    static int ParseB4(B4Record* record, const unsigned char* frame, int length);  // 99, 91 or 59
    static constexpr auto ParseB5 = &CBeiJingProtocol::ParseB5;        // 43, or 21 ending after the terminal
    static constexpr auto ParseB5Alt = &CBeiJingProtocol::ParseB5Alt;  // 43

    // Decision steps. Every good B4 is debited with C6; a B0 that is not a
    // power-on report gets no reply.
    static constexpr auto IsEntryTransaction = &CLiaoNingQuenbyProtocol::IsEntryTransaction;
    static constexpr auto OnB0 = &kit::IgnoreB0;
    static constexpr auto OnB5 = &kit::CloseB5WithC1<BuildC1>;
    // The exception turns, with the C7 button (1) only. After B4: C6 or C7
    // by the turn, sent at once (-1 when that send failed). After B5: C2
    // with next 2 (the trade goes idle) closing a C6 turn, C1 with next 1
    // (a success) closing a C7 turn.
    static int OnB4Exception(unsigned char* buffer, int length);
    static int OnB5Exception(unsigned char* buffer, int* length, int* next);

    // The display decode: the text is replaced, or left as it is for a type
    // the variant does not know.
    static void DecodeFrame(std::string& text, const unsigned char* frame, int length);
};

// The exception turns, each 1 or 2, all 1 at program start and kept across
// region changes; only the trade thread moves them.
// 1: the next exception B4 gets C6; 2: it gets C7.
extern std::atomic<unsigned char> g_byShanXiTurn;
// 2: a C6 turn awaits its B5.
extern std::atomic<unsigned char> g_byShanXiC6Pending;
// 2: a C7 turn awaits its B5.
extern std::atomic<unsigned char> g_byShanXiC7Pending;
