/*
 * Recomputes the TAC of the unread sample and publishes it in g_expectedTac for comparison; a
 * failure clears that value, so an earlier sample's result cannot be compared with this one.
 */
#include "expectedtac.h"

#include <cstring>

#include "perftest/samplestores.h"
#include "engine/trade/taccompute.h"

using namespace engine::trade;

using namespace perftest;

int ComputeExpectedTac()
{
    TacInputs inputs;
    // Only copying happens in the callback; the calculation runs on the local inputs afterwards.
    const bool taken = g_tacSamples.ChangeUnread([&inputs](TacSample& sample) {
        sample.algorithmId = NormaliseTacAlgorithmId(sample.algorithmId);
        std::memcpy(inputs.amount, sample.amount, 4);
        inputs.algorithmId = sample.algorithmId;
        std::memcpy(inputs.psamTerminalNo, sample.psamTerminalNo, 6);
        std::memcpy(inputs.psamTradeSerial, sample.psamSerial, 4);
        std::memcpy(inputs.tradeTime, sample.dateTime, 7);
    });
    Tac tac{};
    if (!taken || ComputeTac(inputs, tac) != TacResult::Computed) {
        g_expectedTac.Clear();
        return -1;
    }
    const unsigned char bytes[4] = {tac[0], tac[1], tac[2], tac[3]};
    g_expectedTac.Set(bytes);
    return 0;
}
