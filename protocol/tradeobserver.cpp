/*
 * Holds one process-wide observer pointer and hands it out as a reference, so callers report
 * events without a null check.
 */
#include "tradeobserver.h"

#include <atomic>

namespace {

class NoObserver final : public TradeObserver {
public:
    void TradeThreadStarted(const CommDataKeys&) override {}
    void ControllerAnswered(ControllerAnswer) override {}
    void PowerOnReported() override {}
    void B0Taken(const unsigned char*, int) override {}
    void FrameTaken(unsigned char, const unsigned char*, int) override {}
    void B4Handled() override {}
    void B5Answered() override {}
    void TradeSucceeded(int, int, double) override {}
    void TradeFailed(int, int) override {}
};

NoObserver g_noObserver;
// Registered on one thread while the trade thread may read it.
std::atomic<TradeObserver*> g_observer{nullptr};

}  // namespace

void SetTradeObserver(TradeObserver* observer)
{
    // The previous observer is dropped, not deleted; nullptr brings back the do-nothing one.
    g_observer = observer;
}

TradeObserver& CurrentTradeObserver()
{
    // Loaded once, so the pointer tested is the pointer dereferenced even if registration changes
    // meanwhile.
    TradeObserver* observer = g_observer.load();
    return observer ? *observer : g_noObserver;
}
