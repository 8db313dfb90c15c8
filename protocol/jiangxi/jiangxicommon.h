#pragma once

#include <span>
#include <string>

#include "protocol/fujian/fujiancommon.h"
#include "protocol/fujianguobiao/fujianguobiaoprotocol.h"
#include "protocol/fujianshengbiao/fujianshengbiaoprotocol.h"
#include "protocol/kit/commonframes.h"
#include "protocol/kit/field.h"
#include "protocol/records.h"
#include "protocol/tradeparams.h"

// What the two 江西 variants (Hollin and Marrick) have in common. Marrick
// is Hollin with two start bytes, a mark-station lane and a B5 without the
// key version; everything else they build, parse, decide and show alike.
// Several of their frames are those of the 福建 variants and are taken from
// there. Static functions only; nothing here keeps state.
//
// Builders read the clock once per call and take g_tradeParamsMutex while
// they read the parameters, so callers must not hold that lock. Every read
// of a received frame is bounded by the received length and follows the
// frame's own start bytes.
class CJiangXiCommon {
public:
    // Frames sent (bodies from the type byte on). C0 of 16 bytes, C1 and C2
    // with the OBUID alone, as 福建.
    static constexpr auto BuildC0 = &CFuJianCommon::BuildC0;
    static constexpr auto BuildC1 = CFuJianCommon::BuildC1;
    static constexpr auto BuildC2 = CFuJianCommon::BuildC2;
    // C3: OBUID, the pass-station file 0019 (AA 29 00, body, 01 02 03 04),
    // the mark-station bytes a variant adds, the trade time. 55 bytes and
    // the added ones.
    static void BuildC3(const TradeParams& params, std::span<const unsigned char> markStation,
                        unsigned char* c3Fields, const B4Record* b4, unsigned char* out, int* length);
    // 59 bytes: OBUID, lane-mode amount, pass-station file, trade time.
    static void BuildC6(unsigned char* c6Fields, const B4Record* b4, unsigned char* out, int* length);
    // 6 bytes (OBUID, write-file parameter), or 56 with the pass-station
    // file and the trade time in a combined lane that asks for the write.
    static void BuildC7(unsigned char* c7Fields, const B4Record* b4, unsigned char* out, int* length);
    // 60 bytes: OBUID, a fixed card number, the pass-station body without
    // its header, 01 02 03 04, the trade time.
    static void BuildCA(unsigned char* caFields, const B4Record* b4, unsigned char* out, int* length);
    static constexpr auto BuildAntennaOn = &kit::BuildAntennaOn;
    static constexpr auto BuildAntennaOff = &kit::BuildAntennaOff;

    // Replies parsed; each returns the frame length its layout expects,
    // counted for the frame's own start bytes.
    static constexpr auto ParseB2 = &CFuJianCommon::ParseB2;            // 38, short form 11
    static constexpr auto ParseB3 = &CFuJianGuoBiaoProtocol::ParseB3;   // 70
    static int ParseB4(B4Record* record, const unsigned char* frame, int length);  // 126
    static int ParseB6(B6Record* record, const unsigned char* frame, int length);  // 40

    // Decision steps. C3 in an entry lane (3) whatever the card; a B0 that
    // is not a power-on report gets C1 00 00 00 00; B5 gets C1 and ends the
    // trade.
    static constexpr auto IsEntryTransaction = &CFuJianCommon::IsEntryTransaction;
    static constexpr auto OnB0 = CFuJianCommon::OnB0;
    static constexpr auto OnB5 = CFuJianCommon::OnB5;
    // Sends C7 (choice 1) or CA (choice 7), built into buffer from
    // g_b4Record, on the link in use: 0, or -1 when the send fails. Any
    // other choice sends nothing and gives 0.
    static int OnB4Exception(unsigned char* buffer, int length);

    // Display decoders; the text is replaced.
    static void DecodeB0(std::string& text, const unsigned char* frame, int length);
    static constexpr auto DecodeC0 = &CFuJianCommon::DecodeC0;
    static constexpr auto DecodeC1 = &CFuJianCommon::DecodeC1;
    static constexpr auto DecodeC2 = &CFuJianCommon::DecodeC2;
    static constexpr auto DecodeC8 = &CFuJianShengBiaoProtocol::DecodeC8;
    // B5: OBUID, status and write time; unless the frame ends there, the
    // variant's rest, whose TAC inputs go into g_tradeTacRecord.
    static void DecodeB5(std::string& text, const unsigned char* frame, int length, kit::Fields rest);
    // C7 and C9: the variant's head (OBUID and write-file parameter), then
    // the pass-station file and the trade time unless the frame ends there.
    static void DecodeWriteFile(std::string& text, const unsigned char* frame, int length, unsigned char type,
                                kit::Fields head);
};
