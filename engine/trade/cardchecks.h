#pragma once

#include <string>

#include "protocol/records.h"

namespace engine::trade {

// The lane's checks with "车道模式" set: the card of a B4 and the TAC of a B5.

// The card-check texts of the trade parameters, as the trade thread copied
// them when it started.
struct CardCheckTexts {
    std::string networkId;   // four lower-case hex digits
    std::string expirySwitch; // "00" skips the expiry check
    std::string greyPlate;   // a decimal user type
    std::string blackList;   // 16 lower-case hex digits
    std::string greyList;
};

// Network id, expiry, black list, grey list and plate of g_b4Record against
// g_b3Record's plate. Each failure logs its line and gives false; a card on
// the grey list that passes logs the grey-list line.
bool CheckCardOnB4(const CardCheckTexts& texts);

// The balance of g_b4Record before a deduction, by the lane mode: a low
// balance logs a warning; a stored-value card in an exit or open lane that
// holds less than the amount logs "余额不足" and gives false.
bool CheckBalanceForDeduction();

// 0 while the card's expiry date (BCD yyyymmdd at 41-44) is today or later,
// -1 when it has passed. Takes the local time into g_tmNow.
int CheckCardExpiry(const B4Record* b4);

// 0 when the TAC of g_b5Record is the one the TAC key gives for this
// transaction, -1 otherwise. The B5's trade type chooses the computation as
// NormaliseTacAlgorithmId says (10 and 09 the single-DES chain, anything
// else the triple-DES MAC); the trade type of g_tradeTacRecord becomes 09 or
// 17. Without a valid TAC key
// or without the crypto library it logs that it cannot verify and gives -1.
int CheckTac();

}  // namespace engine::trade
