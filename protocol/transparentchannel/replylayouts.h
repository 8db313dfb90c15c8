#pragma once

#include <array>
#include <span>

#include "protocol/transparentchannel/familyframes.h"

// Where the E frames of the two variants put their fields: indices counted
// from the first start byte, copied into the working records. 河南 frames
// carry two start bytes; 安徽's, with one, mostly hold the same fields one
// index earlier, and say so where they differ.
namespace transparent {

// Copies the status (or first) byte, then the step's copies; returns the
// step's result, or otherResult for a step without a layout.
int ParseStepReply(unsigned char* record, size_t recordSize, std::span<const Copy> statusCopy,
                   std::span<const StepLayout> steps, int otherResult, int step, const unsigned char* frame,
                   int length);

namespace heNan {

inline constexpr std::array<Copy, 1> kE0 = {{{4, 0, 17}}};
// Status, OBU MAC address and the four pieces of OBU and card data.
inline constexpr std::array<Copy, 6> kE1 = {{{4, 0, 1}, {5, 1, 4}, {19, 5, 8}, {29, 13, 8}, {46, 21, 8}, {58, 29, 8}}};
inline constexpr std::array<Copy, 1> kE8 = {{{4, 0, 7}}};

inline constexpr std::array<Copy, 1> kE9Status = {{{4, 0, 1}}};
inline constexpr std::array<Copy, 1> kE9Challenge = {{{7, 3, 8}}};              // PSAM random number
inline constexpr std::array<Copy, 2> kE9Mac1 = {{{7, 11, 4}, {11, 15, 4}}};      // trade sequence, MAC1
inline constexpr std::array<Copy, 2> kE9Decrypt = {{{8, 43, 8}, {16, 19, 23}}};
inline constexpr std::array<Copy, 1> kE9EsamCheck = {{{7, 35, 8}}};
inline constexpr std::array<Copy, 1> kE9Mac2Check = {{{7, 1, 2}}};             // SW1 SW2
inline constexpr StepLayout kE9Steps[] = {
    {kStepReadTerminal, {}, 17},
    {kStepSelectApplication, {}, 50},
    {kStepPsamChallenge, kE9Challenge, 19},
    {kStepMac1, kE9Mac1, 0},
    {kStepDecrypt, kE9Decrypt, 0},
    {kStepEsamCheck, kE9EsamCheck, 0},
    {kStepMac2Check, kE9Mac2Check, 0},
};

// Every E2 first takes index 4; the step then puts the OBU's result byte
// into position 0.
inline constexpr std::array<Copy, 1> kE2First = {{{4, 0, 1}}};
inline constexpr std::array<Copy, 2> kE2GetSecure = {{{17, 61, 32}, {57, 0, 1}}};
inline constexpr std::array<Copy, 1> kE2ReadCard = {{{64, 0, 1}}};
// Card offline trade sequence, card random number, result.
inline constexpr std::array<Copy, 3> kE2InitPurchase = {{{23, 55, 2}, {30, 57, 4}, {39, 0, 1}}};
inline constexpr std::array<Copy, 2> kE2Purchase = {{{23, 93, 4}, {29, 0, 1}}};  // MAC2, result
inline constexpr StepLayout kE2Steps[] = {
    {kStepGetSecure, kE2GetSecure, 60},
    {kStepReadCard, kE2ReadCard, 67},
    {kStepInitPurchase, kE2InitPurchase, 42},
    {kStepPurchase, kE2Purchase, 32},
};

}  // namespace heNan

namespace anHui {

inline constexpr auto kE0 = Shifted(heNan::kE0, -1);
inline constexpr auto kE1 = Shifted(heNan::kE1, -1);
inline constexpr auto kE8 = Shifted(heNan::kE8, -1);

inline constexpr auto kE9Status = Shifted(heNan::kE9Status, -1);
inline constexpr auto kE9Challenge = Shifted(heNan::kE9Challenge, -1);
inline constexpr auto kE9Mac1 = Shifted(heNan::kE9Mac1, -1);
inline constexpr auto kE9Mac2Check = Shifted(heNan::kE9Mac2Check, -1);
// Steps 95 and 97 read 河南's indices, though this variant never runs them.
inline constexpr StepLayout kE9Steps[] = {
    {kStepReadTerminal, {}, 17},
    {kStepSelectApplication, {}, 50},
    {kStepPsamChallenge, kE9Challenge, 19},
    {kStepMac1, kE9Mac1, 0},
    {kStepDecrypt, heNan::kE9Decrypt, 0},
    {kStepEsamCheck, heNan::kE9EsamCheck, 0},
    {kStepMac2Check, kE9Mac2Check, 0},
};

// Also index 4 first, as 河南's.
inline constexpr auto& kE2First = heNan::kE2First;
inline constexpr std::array<Copy, 2> kE2GetSecure = {{{16, 61, 32}, {52, 0, 1}}};
// The read of card file 0019 also brings the balance.
inline constexpr std::array<Copy, 1> kE2ReadCard = {{{70, 0, 1}}};
inline constexpr auto kE2InitPurchase = Shifted(heNan::kE2InitPurchase, -1);
inline constexpr auto kE2Purchase = Shifted(heNan::kE2Purchase, -1);
inline constexpr StepLayout kE2Steps[] = {
    {kStepGetSecure, kE2GetSecure, 59},
    {kStepReadCard, kE2ReadCard, 73},
    {kStepInitPurchase, kE2InitPurchase, 41},
    {kStepPurchase, kE2Purchase, 31},
};

}  // namespace anHui

}  // namespace transparent
