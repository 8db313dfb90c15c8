#pragma once

#include <string>

#include "protocol/fujian/fujiancommon.h"
#include "protocol/kit/commonframes.h"
#include "protocol/kit/recordread.h"
#include "protocol/records.h"
#include "protocol/regionprotocol.h"
#include "protocol/tradeparams.h"

// The 福建国标 variant of the C/B frame family (region item 18). Its frames
// carry one start byte. C0, C1, C2, the antenna frames, the B2 and B7
// parsers, the decision steps and the B0, B7, C0, C1 and C2 decoders are
// the ones it shares with 福建省标; its pass-station frames and its B3, B4
// and B5 differ.
// Static functions only; the variant keeps no state.
//
// Builders read the clock once per call and take g_tradeParamsMutex while
// they read the parameters, so callers must not hold that lock. Every read
// of a received frame is bounded by the received length.
class CFuJianGuoBiaoProtocol {
public:
    // Frames sent (bodies from the type byte on).
    static constexpr auto BuildC0 = &CFuJianCommon::BuildC0;
    static constexpr auto BuildC1 = CFuJianCommon::BuildC1;
    static constexpr auto BuildC2 = CFuJianCommon::BuildC2;
    // 52 bytes: OBUID, pass-station body, four reserved bytes, trade time.
    static void BuildC3(unsigned char* c3Fields, const B4Record* b4, unsigned char* out, int* length);
    // 56 bytes: OBUID, amount, trade time, pass-station body, four reserved
    // bytes.
    static void BuildC6(unsigned char* c6Fields, const B4Record* b4, unsigned char* out, int* length);
    // Exception frames: C7 of 7 bytes, C8 of 56 in the C6 layout (its working
    // record is g_byC6Fields), C9 of 6 or 26.
    static void BuildC7(unsigned char* c7Fields, const B4Record* b4, unsigned char* out, int* length);
    static void BuildC8(unsigned char* c6Fields, const B4Record* b4, unsigned char* out, int* length);
    static constexpr auto BuildC9 = &CFuJianCommon::BuildC9<B4Record::headedVehicleClass>;
    // Record read, 9 bytes; the fields are not read.
    static constexpr auto BuildCB = &CFuJianCommon::BuildRecordRead<0xCB>;
    static constexpr auto BuildAntennaOn = &kit::BuildAntennaOn;
    static constexpr auto BuildAntennaOff = &kit::BuildAntennaOff;

    // Replies parsed; each returns the frame length its layout expects.
    static constexpr auto ParseB2 = &CFuJianCommon::ParseB2;
    static int ParseB3(B3Record* record, const unsigned char* frame, int length);  // 69
    static int ParseB4(B4Record* record, const unsigned char* frame, int length);  // 102
    static int ParseB5(B5Record* record, const unsigned char* frame, int length);  // 42
    static constexpr auto ParseB5Alt = &ParseB5;
    static constexpr auto ParseB7 = CFuJianCommon::ParseB7;  // 11 + 23 x count

    // Decision steps.
    static constexpr auto IsEntryTransaction = &CFuJianCommon::IsEntryTransaction;
    static constexpr auto OnB0 = CFuJianCommon::OnB0;
    static constexpr auto OnB5 = CFuJianCommon::OnB5;
    // Sends C7, C8 or C9 by the exception choice; -1 when the send fails.
    static int OnB4Exception(unsigned char* buffer, int length);
    // CB with the record-read choice 7; any other choice sends nothing.
    static constexpr auto OnB5ReadRecord = &kit::ReadRecords<CFuJianCommon::kReadRecords, BuildCB, g_byCAFields>;

    // Display decoders: the text is replaced; DecodeFrame leaves it as it is
    // for a type it does not know, CA among them. B5, C6 and C8 also store
    // their TAC inputs.
    static void DecodeFrame(std::string& text, const unsigned char* frame, int length);
    static void DecodeB5(std::string& text, const unsigned char* frame, int length);
    static void DecodeC6(std::string& text, const unsigned char* frame, int length);
    static void DecodeC8(std::string& text, const unsigned char* frame, int length);
};
