/*
 * Keeps one process-wide observer pointer and hands out a shared do-nothing object while that
 * pointer is null, so callers can use the returned reference without a check.
 */
#include "airobserver.h"

#include <atomic>

namespace {

class NoObserver final : public AirObserver {
public:
    void AirFrameTaken(AirFrameKind, const unsigned char*, int, KeyField) override {}
    void RsuRandomTaken(const std::array<unsigned char, 8>&) override {}
};

NoObserver g_noObserver;
// Registered on one thread while another may read it.
std::atomic<AirObserver*> g_observer{nullptr};

}  // namespace

void SetAirObserver(AirObserver* observer)
{
    g_observer = observer;
}

AirObserver& CurrentAirObserver()
{
    AirObserver* observer = g_observer.load();
    return observer ? *observer : g_noObserver;
}
