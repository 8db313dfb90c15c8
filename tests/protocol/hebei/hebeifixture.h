#pragma once

#include "tests/protocol/variantfixture.h"

namespace hebeitest {

// The common parameter set with a record count of 3.
inline TradeParams FixtureParams()
{
    TradeParams params = varianttest::FixtureParams();
    params.recordNum = 3;
    return params;
}

class HeBeiTest : public varianttest::VariantTest {
protected:
    HeBeiTest() { start.params = FixtureParams(); }
};

}  // namespace hebeitest
