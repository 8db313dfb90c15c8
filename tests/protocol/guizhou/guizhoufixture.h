#pragma once

// Shared by the 贵州 and 广西 tests: the common set-up with a record count of
// 3, a card on B4Record and TCP as the link in use.

#include "tests/protocol/variantfixture.h"

namespace guizhoutest {

inline TradeParams FixtureParams()
{
    TradeParams params = varianttest::FixtureParams();
    params.recordNum = 3;
    return params;
}

class GuiZhouTest : public varianttest::VariantTest {
protected:
    GuiZhouTest()
    {
        start.params = FixtureParams();
        start.transport = 1;
        start.card = varianttest::FixtureCard();
    }
};

}  // namespace guizhoutest
