#pragma once

// The common set-up with a card on B4Record and TCP as the link in use.

#include "tests/protocol/variantfixture.h"

namespace liaoningvarrowtest {

class LiaoNingVarrowTest : public varianttest::VariantTest {
protected:
    LiaoNingVarrowTest()
    {
        start.transport = 1;
        start.card = varianttest::FixtureCard();
    }
};

}  // namespace liaoningvarrowtest
