#pragma once

#include "protocol/heilongjiang/heilongjiangprotocol.h"
#include "protocol/kit/commonframes.h"

// The 河南 variant of the transparent-channel family (region item 20):
// frames with two start bytes, PSAM channel 02, an F2 with a code byte
// before the OBU address, the GetSecure challenge taken from the PSAM
// (step 93), a fixed amount of 00 00 00 01 and terminal number 37 x 6, and
// an F3 release. Static functions only; the variant keeps no state.
//
// Builders write a body from the type byte on; parsers take a received frame
// in serial form, read only what arrived and write only inside the record.
class CHeNanProtocol {
public:
    // The command templates the handshake installs for this variant.
    static void InstallTemplates();

    static void BuildInit(unsigned char* f0Fields, unsigned char* out, int* length);           // F0, 9 bytes
    static void BuildF1(unsigned char* f1Fields, unsigned char* out, int* length);             // 27 bytes
    static void BuildF8(unsigned char* out, int* length);                                      // 6 bytes
    static void BuildF9(unsigned char* f9Templates, int step, unsigned char* out, int* length);
    static void BuildF2(unsigned char* f2Fields, int step, unsigned char* out, int* length);
    static void BuildF3(unsigned char* f3Fields, unsigned char* out, int* length);             // 11 bytes
    static constexpr auto BuildAntennaOn = &kit::BuildAntennaOn;
    static constexpr auto BuildAntennaOff = &kit::BuildAntennaOff;

    static int ParseE0(unsigned char* e0Record, const unsigned char* frame, int length);       // 23
    static int ParseE1(unsigned char* e1Record, const unsigned char* frame, int length);       // 97
    static int ParseE8(unsigned char* e8Record, const unsigned char* frame, int length);       // 13
    // The frame length of the step's answer (E2: the step number for a step
    // outside 22..25); E9 gives 0 for the steps after 93.
    static int ParseE9(unsigned char* e9Record, int step, const unsigned char* frame, int length);
    static int ParseE2(unsigned char* e2Record, int step, const unsigned char* frame, int length);

    // The lane slots the installer also writes; this family never calls them.
    static constexpr auto IsEntryTransaction = &CHeiLongJiangProtocol::IsEntryTransaction;
    static constexpr auto OnB4Exception = &CHeiLongJiangProtocol::OnB4Exception;
};
