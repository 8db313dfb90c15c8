#pragma once

#include <chrono>
#include <thread>

namespace testsupport {

// Waits for a condition that another thread makes true; false when it never
// does within the patience, so a broken bench fails the test instead of
// hanging it.
template <typename Condition>
bool Eventually(Condition condition, int patienceMs = 5000)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(patienceMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace testsupport
