/*
 * Checks that the configured amount is copied for the lane modes in a given list and replaced by
 * four zero bytes for others.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "protocol/kit/laneamount.h"

namespace {

using Bytes = std::vector<unsigned char>;

TEST(LaneAmount, DebitsOnlyInTheGivenLaneModes)
{
    TradeParams params{};
    const unsigned char configured[4] = {0x00, 0x00, 0x01, 0xF4};
    std::memcpy(params.amount, configured, 4);
    const Bytes amount(configured, configured + 4), none(4, 0x00);
    for (unsigned char laneMode : {0, 3, 4, 6, 7, 8, 9}) {
        params.laneMode = laneMode;
        unsigned char got[4];
        // With EE in the target, lane mode 3 passes only if its zeros are really written, not
        // skipped.
        std::memset(got, 0xEE, 4);
        const unsigned char debitLanes[] = {4, 6, 8};
        kit::AmountInLaneModes(params, debitLanes, got);
        const bool debits = laneMode == 4 || laneMode == 6 || laneMode == 8;
        EXPECT_EQ(Bytes(got, got + 4), debits ? amount : none) << int(laneMode);
    }
}

}  // namespace
