/*
 * Routes what the air monitor reports into the performance-test samples. Most frame kinds are
 * looked up in a table and fill their slot in the air transaction being gathered, while an
 * Event_report takes a separate path that can complete that transaction. A VST also supplies the
 * issue-info sample and arms the Event_report path through g_bVstSeen.
 */
#include "aircapture.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "perftest/commdatacapture.h"
#include "perftest/samplestores.h"
#include "perftest/samplewriters.h"
#include "protocol/airobserver.h"

namespace perftest {

namespace {

// The key-byte slot an air frame of each kind fills.
struct Slot {
    AirFrameKind kind;
    DsrcKind slot;
};
// kAirEventReport has no row because its capture counts and closes an entry, which
// StoreDsrcKeyBytes does not do.
constexpr Slot kSlots[] = {
    {kAirBst, kDsrcBst},
    {kAirVst, kDsrcVst},
    {kAirGetSecureRq, kDsrcGetSecureRq},
    {kAirGetSecureRs, kDsrcGetSecureRs},
    {kAirTransferChannelRq, kDsrcTransferChannelRq},
    {kAirTransferChannelRs, kDsrcTransferChannelRs},
    {kAirSetMmiRq, kDsrcSetMmiRq},
    {kAirSetMmiRs, kDsrcSetMmiRs},
};

class AirCapture final : public AirObserver {
public:
    void AirFrameTaken(AirFrameKind kind, const unsigned char* airFrame, int length, KeyField key) override
    {
        if (kind == kAirEventReport) {
            // Closes the air transaction's entry when a VST came before it.
            TakeDsrcEventReport(airFrame, length, key);
            return;
        }
        const auto found = std::find_if(std::begin(kSlots), std::end(kSlots),
                                        [kind](const Slot& slot) { return slot.kind == kind; });
        if (found == std::end(kSlots))
            return;
        StoreDsrcKeyBytes(found->slot, airFrame, length, key);
        if (kind == kAirVst) {
            StoreIssueInfoVst(airFrame, length);
            // Set whatever StoreDsrcKeyBytes returned; until it is set, TakeDsrcEventReport turns
            // every Event_report away.
            g_bVstSeen.store(1);
        }
    }

    void RsuRandomTaken(const std::array<unsigned char, 8>& rndRsu) override { TakeMacRandomSample(rndRsu); }
};

AirCapture g_airCapture;

}  // namespace

AirObserver& PerfTestAirCapture()
{
    return g_airCapture;
}

}  // namespace perftest
