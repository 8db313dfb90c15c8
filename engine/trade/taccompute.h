#pragma once

#include <array>
#include <string>

#include "engine/settings/settings.h"

namespace engine::trade {

// The one TAC computation of the bench, shared by the TAC check, the TAC
// test and the TAC calculator, so that the three always agree. It takes the
// algorithm id as it is given: the check and the test normalise theirs
// first, the calculator computes with the id as typed.

// The five TAC inputs, raw bytes in frame order.
struct TacInputs {
    unsigned char amount[4] = {};           // big-endian fen
    unsigned char algorithmId = 0;
    unsigned char psamTerminalNo[6] = {};   // PSAM卡终端机编号
    unsigned char psamTradeSerial[4] = {};  // PSAM卡交易序号
    unsigned char tradeTime[7] = {};        // BcdDateTime
};

using Tac = std::array<unsigned char, 4>;

inline constexpr unsigned char kTacDesChainId = 0x09;
inline constexpr unsigned char kTacTripleMacId = 0x17;

// A composite trade (0x10) and 09 are computed with the single-DES chain and
// read 09; every other id with the triple-DES MAC and reads 17.
unsigned char NormaliseTacAlgorithmId(unsigned char id);

enum class TacResult {
    Computed,
    NoKey,      // Config.ini holds no well-formed [TAC] tac_key
    NoLibrary,  // an entry point of the crypto library is missing
};

// The TAC of the inputs under the TAC key of the settings file. Id 09 (and
// no other) gives the CBC chain of three single-DES blocks under the XOR
// of the key's halves over amount, 09, terminal number, PSAM serial, trade
// time and the padding 80 00; any other the triple-DES MAC of 17 and the
// trade time. A missing key or library leaves tac untouched.
TacResult ComputeTac(const TacInputs& inputs, Tac& tac, const std::string& iniPath = engine::settings::kConfigIniPath);

}  // namespace engine::trade
