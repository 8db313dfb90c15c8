#pragma once

#include "tests/protocol/variantfixture.h"

namespace hunantest {

// The fixture's parameters with a BST interval, and its card on B4Record.
class HuNanTest : public varianttest::VariantTest {
protected:
    HuNanTest()
    {
        start.params.intervalBst = 0x0A;
        start.card = varianttest::FixtureCard();
    }
};

}  // namespace hunantest
