#pragma once

#include "protocol/henan/henanprotocol.h"
#include "protocol/transparentchannel/tradechain.h"

// The 安徽 variant of the transparent-channel family (region item 23):
// frames with one start byte, PSAM channel 01, an F2 without code byte, a
// fixed GetSecure challenge, key derivation and decryption in one F9, the
// amount by the lane mode, the terminal number from the handshake's E8, and
// a release sent as an F2. Static functions only; the variant keeps no
// state.
class CAnHuiProtocol {
public:
    // The eight bytes of the GetSecure challenge: the same in every
    // transaction.
    static constexpr unsigned char kGetSecureChallenge[8] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};

    // The trade opens with the GetSecure, reads the card right after the key
    // derivation, and checks MAC2 before SetMMI.
    static const transparent::TradeChain kTradeChain;

    // The command templates the handshake installs for this variant.
    static void InstallTemplates();

    static void BuildInit(unsigned char* f0Fields, unsigned char* out, int* length);           // F0, 9 bytes
    static void BuildF1(unsigned char* f1Fields, unsigned char* out, int* length);             // 29 bytes
    static void BuildF8(unsigned char* out, int* length);                                      // 6 bytes
    static void BuildF9(unsigned char* f9Templates, int step, unsigned char* out, int* length);
    static void BuildF2(unsigned char* f2Fields, int step, unsigned char* out, int* length);
    // The release, with type byte F2. 11 bytes.
    static void BuildF3(unsigned char* f3Fields, unsigned char* out, int* length);
    static constexpr auto BuildAntennaOn = &kit::BuildAntennaOn;
    static constexpr auto BuildAntennaOff = &kit::BuildAntennaOff;

    static int ParseE0(unsigned char* e0Record, const unsigned char* frame, int length);       // 22
    static int ParseE1(unsigned char* e1Record, const unsigned char* frame, int length);       // 101
    static int ParseE8(unsigned char* e8Record, const unsigned char* frame, int length);       // 13
    static int ParseE9(unsigned char* e9Record, int step, const unsigned char* frame, int length);
    static int ParseE2(unsigned char* e2Record, int step, const unsigned char* frame, int length);

    // The lane slots the installer also writes; this family never calls them.
    static constexpr auto IsEntryTransaction = &CHeiLongJiangProtocol::IsEntryTransaction;
    static constexpr auto OnB4Exception = &CHeiLongJiangProtocol::OnB4Exception;
};
