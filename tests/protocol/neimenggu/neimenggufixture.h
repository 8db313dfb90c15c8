#pragma once

// Shared by the 内蒙古 and 陕西 tests: the common set-up with the record
// count a missing Config.ini gives (5), a card on B4Record and TCP as the
// link in use.

#include "tests/protocol/variantfixture.h"

namespace neimenggutest {

inline TradeParams FixtureParams()
{
    TradeParams params = varianttest::FixtureParams();
    params.recordNum = 5;
    return params;
}

class NeiMengGuTest : public varianttest::VariantTest {
protected:
    NeiMengGuTest()
    {
        start.params = FixtureParams();
        start.transport = 1;
        start.card = varianttest::FixtureCard();
    }
};

}  // namespace neimenggutest
