#pragma once

#include <cstddef>
#include <iterator>
#include <string>

#include "protocol/kit/b7reply.h"
#include "protocol/kit/commonframes.h"
#include "protocol/kit/framewriter.h"
#include "protocol/records.h"
#include "protocol/tradeparams.h"

// What the two 福建 variants (省标 and 国标) have in common: the C0, C1, C2
// and antenna frames, the C9 and the record read but for their class and
// type, the B2 and B7 parsers, the decision steps, the way their exception
// and record-read steps pick and send a frame, and the B0, B7, C0, C1 and C2
// decoders. Static functions only; nothing here keeps state.
//
// Their frames carry one start byte (FF, RSCTL at 1, the type at 2), but the
// TCP link logs what it sends with FF FF; the readers follow each frame's
// own start bytes.
class CFuJianCommon {
public:
    // Frames sent (bodies from the type byte on).
    static void BuildC0(TradeParams* params, unsigned char* out, int* length);      // 16 bytes
    static constexpr auto BuildC1 = &kit::BuildC1ObuIdOnly;  // 5 bytes
    static constexpr auto BuildC2 = &kit::BuildC2ObuIdOnly;  // 5 bytes
    static constexpr auto BuildAntennaOn = &kit::BuildAntennaOn;
    static constexpr auto BuildAntennaOff = &kit::BuildAntennaOff;

    // B2 of 37 bytes, or the 10-byte short form, which fills OBUID and status
    // only.
    static int ParseB2(B2Record* record, const unsigned char* frame, int length);
    // B7: 11 bytes and 23 per announced record.
    static constexpr auto ParseB7 = &kit::ParseB7;

    // B4 gets C3 in an entry lane (3) and C6 in every other lane mode,
    // whatever the card says.
    static int IsEntryTransaction(const B4Record* b4, const TradeParams* params);
    // A B0 that is not a power-on report is answered with C1 00 00 00 00.
    // Both C1 go through the BuildC1 slot, as the engine's own C1 goes.
    static constexpr auto OnB0 = &kit::AnswerB0WithC1<BuildC1>;
    // C1 with the B5's OBUID; the trade ends after it.
    static constexpr auto OnB5 = &kit::CloseB5WithC1<BuildC1>;

    // A builder of a frame sent after B4 from a working record and B4Record.
    using B4FrameBuilder = void (*)(unsigned char* fields, const B4Record* b4, unsigned char* out, int* length);
    // A variant's exception frames: C7 from g_byC7Fields, C8 from
    // g_byC6Fields (its amount is where the TAC check reads it), C9 from
    // g_byC9Fields.
    struct ExceptionBuilders {
        B4FrameBuilder c7;
        B4FrameBuilder c8;
        B4FrameBuilder c9;
    };
    // The exception step after B4: builds the frame of the operator's choice
    // (1 C7, 2 C8, 3 C9) from g_b4Record into buffer and sends it on the link
    // in use; 0, or -1 when the send fails. Any other choice builds and sends
    // nothing and gives 0.
    static int SendExceptionFrame(const ExceptionBuilders& builders, unsigned char* buffer);

    // The record-read choice both variants offer (the CB button, 7): their
    // read frame from g_byCAFields, then the B7 with the records.
    static constexpr int kReadRecords = 7;
    // That read frame, 9 bytes: the variant's type, then 00 to 07; the
    // working record is not read.
    template <unsigned char Type>
    static void BuildRecordRead(unsigned char* /*caFields*/, unsigned char* out, int* length)
    {
        kit::FrameWriter frame(out);
        frame.Byte(Type);
        for (unsigned char i = 0; i < 8; ++i)
            frame.Byte(i);
        frame.Finish(length);
    }

    // Where an exception write frame (type, OBUID, write-file flag, and in a
    // combined lane with the flag 1 the head of a pass-station body) keeps
    // its fields in its working record, and where the class comes from.
    struct WriteFileLayout {
        unsigned char type;
        size_t flagPosition;        // write-file flag in the working record
        size_t headPosition;        // the 20-byte head in the working record
        size_t vehicleClass;        // position in B4Record
    };
    // 6 bytes, or 26 in a combined lane (8) with the write-file flag 1. The
    // OBUID is B4Record's, also kept at 0-3 of the working record.
    static void BuildWriteFile(const WriteFileLayout& layout, unsigned char* fields, size_t capacity,
                               const B4Record* b4, unsigned char* out, int* length);
    // C9, from g_byC9Fields: both variants keep its write-file flag at 189
    // and its head at 17; only the class they send differs.
    template <size_t VehicleClass>
    static void BuildC9(unsigned char* c9Fields, const B4Record* b4, unsigned char* out, int* length)
    {
        BuildWriteFile({0xC9, 189, 17, VehicleClass}, c9Fields, std::size(g_byC9Fields), b4, out, length);
    }

    // The head of a pass-station body: network, station and lane numbers,
    // entry time, class, circulation state and mark station.
    static constexpr size_t kPassStationHeadSize = PassStationInfo::markStation + 9;

    // Display decoders; the text is replaced.
    static void DecodeB0(std::string& text, const unsigned char* frame, int length);
    static constexpr auto DecodeB7 = &kit::DecodeB7;
    static void DecodeC0(std::string& text, const unsigned char* frame, int length);
    static void DecodeC1(std::string& text, const unsigned char* frame, int length);
    static void DecodeC2(std::string& text, const unsigned char* frame, int length);
};
