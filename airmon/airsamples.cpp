#include "airsamples.h"

#include <algorithm>
#include <array>

#include "airmon/getsecure.h"
#include "perftest/commdatacapture.h"
#include "perftest/samplestores.h"
#include "perftest/samplewriters.h"
#include "protocol/dsrctestspec.h"

namespace {

KeyField Key(unsigned char position, unsigned char length) { return KeyField{position, length}; }

// The RSU's random number where the request's layout puts it: after the
// access credentials when there are any, inside the parameter block; zeros
// when the request carries no parameter.
std::array<unsigned char, 8> RndRsuOf(const unsigned char* airFrame, int length)
{
    GetSecureRqRecord record;
    ParseGetSecureRq(FrameView(airFrame, length), record);
    std::array<unsigned char, 8> random{};
    std::copy_n(record.begin() + kGetSecureRndRsuPos, random.size(), random.begin());
    return random;
}

}  // namespace

void TakeAirFrameSamples(AirFrameKind kind, const unsigned char* airFrame, int length)
{
    if (kind == kAirNone)
        return;
    const DsrcTestSpec spec = ReadDsrcTestSpec();
    switch (kind) {
    case kAirBst:
        StoreDsrcKeyBytes(kDsrcBst, airFrame, length, Key(spec.MAC_BST_SPos, spec.MAC_BST_Len));
        break;
    case kAirGetSecureRq:
        StoreDsrcKeyBytes(kDsrcGetSecureRq, airFrame, length, Key(spec.MACCt_Gsrq_SPos, spec.MACCt_Gsrq_Len));
        TakeMacRandomSample(RndRsuOf(airFrame, length));
        break;
    case kAirTransferChannelRq:
        StoreDsrcKeyBytes(kDsrcTransferChannelRq, airFrame, length, Key(spec.MACCt_Tfrq_SPos, spec.MACCt_Tfrq_Len));
        break;
    case kAirSetMmiRq:
        StoreDsrcKeyBytes(kDsrcSetMmiRq, airFrame, length, Key(spec.MACCt_Smrq_SPos, spec.MACCt_Smrq_Len));
        break;
    case kAirEventReport:
        // Closes the air transaction's entry when a VST came before it.
        TakeDsrcEventReport(airFrame, length, Key(spec.MACCt_Evrp_SPos, spec.MACCt_Evrp_Len));
        break;
    case kAirVst:
        StoreDsrcKeyBytes(kDsrcVst, airFrame, length, Key(spec.MACCt_VST_SPos, spec.MACCt_VST_Len));
        StoreIssueInfoVst(airFrame, length);
        g_bVstSeen.store(1);
        break;
    case kAirGetSecureRs:
        StoreDsrcKeyBytes(kDsrcGetSecureRs, airFrame, length, Key(spec.MACCt_Gsrs_SPos, spec.MACCt_Gsrs_Len));
        break;
    case kAirTransferChannelRs:
        StoreDsrcKeyBytes(kDsrcTransferChannelRs, airFrame, length, Key(spec.MACCt_Tfrs_SPos, spec.MACCt_Tfrs_Len));
        break;
    case kAirSetMmiRs:
        StoreDsrcKeyBytes(kDsrcSetMmiRs, airFrame, length, Key(spec.MACCt_Smrs_SPos, spec.MACCt_Smrs_Len));
        break;
    case kAirNone:
        break;
    }
}
