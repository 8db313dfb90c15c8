/*
 * Chooses a trade's next command from the answer type and the waiting state; each command carries
 * the state under which its own answer is looked up.
 */
#include "tradechain.h"

#include "protocol/transparentchannel/familyframes.h"

namespace transparent {

namespace {

// From state 11 an E9 leads to kStepGetSecure, whose E2 leads to kStepDeriveKey. SetMMI has no
// row, so the chain stops there.
constexpr NextStep kFamilySteps[] = {
    {0xE2, kStepGetSecure, F9(kStepDeriveKey)},
    {0xE2, kStepReadCard, F2(kStepInitPurchase)},
    {0xE2, kStepInitPurchase, F9(kStepMac1)},
    {0xE2, kStepPurchase, F2(kStepSetMmi)},
    {0xE9, kStatePsamChallenge, F2(kStepGetSecure)},
    {0xE9, kStepMac1, F2(kStepPurchase)},
    {0xE9, kStepDecrypt, F9(kStepDeriveKeyAgain)},
    {0xE9, kStepDeriveKey, F9(kStepDecrypt)},
    {0xE9, kStepEsamCheck, F2(kStepReadCard)},
    {0xE9, kStepDeriveKeyAgain, F9(kStepEsamCheck)},
};

const Command* Find(std::span<const NextStep> steps, unsigned char answer, unsigned char state)
{
    // By reference, since the returned pointer leads into the table, which must outlive it.
    for (const NextStep& next : steps)
        if (next.answer == answer && next.state == state)
            return &next.command;
    return nullptr;
}

}  // namespace

// Spelled out because F9() would set the state to the step number, which no row matches.
const TradeChain kFamilyTradeChain = {
    .opening = {Channel::Psam, kStepPsamChallenge, kStatePsamChallenge},
    .replaced = {},
    .mac2CheckBeforeSetMmi = false,
};

const Command* NextCommand(const TradeChain& chain, unsigned char answer, unsigned char state)
{
    if (const Command* command = Find(chain.replaced, answer, state))
        return command;
    return Find(kFamilySteps, answer, state);
}

}  // namespace transparent
