#pragma once

#include <string>

#include "protocol/fujian/fujiancommon.h"
#include "protocol/records.h"
#include "protocol/regionprotocol.h"
#include "protocol/tradeparams.h"

// The 福建国标 variant of the C/B frame family (region item 18). Its frames
// carry one start byte; received frames are read with FF at 0, RSCTL at 1,
// the type at 2. C0, C1, C2, the antenna frames, the B2 parser, the
// decision steps and the B0, C0, C1 and C2 decoders are the ones it shares
// with 福建省标; its pass-station frames and its B3, B4 and B5 differ.
// Static functions only; the variant keeps no state.
//
// Builders read the clock once per call and take g_tradeParamsMutex while
// they read the parameters, so callers must not hold that lock. Every read
// of a received frame is bounded by the received length.
class CFuJianGuoBiaoProtocol {
public:
    // Frames sent (bodies from the type byte on).
    static void BuildC0(TradeParams* params, unsigned char* out, int* length);
    static void BuildC1(unsigned char* c1Fields, unsigned char* out, int* length);
    static void BuildC2(unsigned char* c2Fields, unsigned char* out, int* length);
    // 52 bytes: OBUID, pass-station body, four reserved bytes, trade time.
    static void BuildC3(unsigned char* c3Fields, const B4Record* b4, unsigned char* out, int* length);
    // 56 bytes: OBUID, amount, trade time, pass-station body, four reserved
    // bytes.
    static void BuildC6(unsigned char* c6Fields, const B4Record* b4, unsigned char* out, int* length);
    // Exception frames: C7 of 7 bytes, C8 of 56 in the C6 layout (its working
    // record is g_byC6Fields), C9 of 6 or 26.
    static void BuildC7(unsigned char* c7Fields, const B4Record* b4, unsigned char* out, int* length);
    static void BuildC8(unsigned char* c6Fields, const B4Record* b4, unsigned char* out, int* length);
    static void BuildC9(unsigned char* c9Fields, const B4Record* b4, unsigned char* out, int* length);
    // Record read, 9 bytes; the fields are not read.
    static void BuildCB(unsigned char* caFields, unsigned char* out, int* length);
    static void BuildAntennaOn(unsigned char* out, int* length);
    static void BuildAntennaOff(unsigned char* out, int* length);

    // Replies parsed; each returns the frame length its layout expects.
    static int ParseB2(B2Record* record, const unsigned char* frame, int length);
    static int ParseB3(B3Record* record, const unsigned char* frame, int length);  // 69
    static int ParseB4(B4Record* record, const unsigned char* frame, int length);  // 102
    static int ParseB5(B5Record* record, const unsigned char* frame, int length);  // 42
    static int ParseB5Alt(B5Record* record, const unsigned char* frame, int length);
    static int ParseB7(B7Record* record, const unsigned char* frame, int length);  // 11 + 23 x count

    // Decision steps.
    static int IsEntryTransaction(const B4Record* b4, const TradeParams* params);
    static int OnB0(unsigned char* buffer, int* length);
    static int OnB5(unsigned char* buffer, int* length, int* next);
    // Sends C7, C8 or C9 by the exception choice; -1 when the send fails.
    static int OnB4Exception(unsigned char* buffer, int length);
    // CB with the record-read choice 7; any other choice sends nothing.
    static int OnB5ReadRecord(unsigned char* buffer, int* length, int* next);

    // Display decoders: the text is replaced; DecodeFrame leaves it as it is
    // for a type it does not know.
    static void DecodeFrame(std::string& text, const unsigned char* frame, int length);
    static void DecodeB0(std::string& text, const unsigned char* frame, int length);
    static void DecodeB1(std::string& text, const unsigned char* frame, int length);
    static void DecodeB2(std::string& text, const unsigned char* frame, int length);
    static void DecodeB3(std::string& text, const unsigned char* frame, int length);
    static void DecodeB4(std::string& text, const unsigned char* frame, int length);
    static void DecodeB5(std::string& text, const unsigned char* frame, int length);
    static void DecodeB7(std::string& text, const unsigned char* frame, int length);
    static void DecodeC0(std::string& text, const unsigned char* frame, int length);
    static void DecodeC1(std::string& text, const unsigned char* frame, int length);
    static void DecodeC2(std::string& text, const unsigned char* frame, int length);
    static void DecodeC3(std::string& text, const unsigned char* frame, int length);
    static void DecodeC6(std::string& text, const unsigned char* frame, int length);
    static void DecodeC7(std::string& text, const unsigned char* frame, int length);
    static void DecodeC8(std::string& text, const unsigned char* frame, int length);
    static void DecodeC9(std::string& text, const unsigned char* frame, int length);
    static void DecodeCB(std::string& text, const unsigned char* frame, int length);
};
