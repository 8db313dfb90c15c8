#include "airsamples.h"

#include <algorithm>
#include <array>

#include "airmon/getsecure.h"
#include "protocol/airobserver.h"
#include "protocol/dsrctestspec.h"

namespace airmon {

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

// Where DsrcTest.ini puts the kind's key bytes.
KeyField KeyOf(AirFrameKind kind, const DsrcTestSpec& spec)
{
    switch (kind) {
    case kAirBst:
        return Key(spec.MAC_BST_SPos, spec.MAC_BST_Len);
    case kAirGetSecureRq:
        return Key(spec.MACCt_Gsrq_SPos, spec.MACCt_Gsrq_Len);
    case kAirTransferChannelRq:
        return Key(spec.MACCt_Tfrq_SPos, spec.MACCt_Tfrq_Len);
    case kAirSetMmiRq:
        return Key(spec.MACCt_Smrq_SPos, spec.MACCt_Smrq_Len);
    case kAirEventReport:
        return Key(spec.MACCt_Evrp_SPos, spec.MACCt_Evrp_Len);
    case kAirVst:
        return Key(spec.MACCt_VST_SPos, spec.MACCt_VST_Len);
    case kAirGetSecureRs:
        return Key(spec.MACCt_Gsrs_SPos, spec.MACCt_Gsrs_Len);
    case kAirTransferChannelRs:
        return Key(spec.MACCt_Tfrs_SPos, spec.MACCt_Tfrs_Len);
    case kAirSetMmiRs:
        return Key(spec.MACCt_Smrs_SPos, spec.MACCt_Smrs_Len);
    case kAirNone:
        break;
    }
    return {};
}

}  // namespace

void TakeAirFrameSamples(AirFrameKind kind, const unsigned char* airFrame, int length)
{
    if (kind == kAirNone)
        return;
    AirObserver& observer = CurrentAirObserver();
    observer.AirFrameTaken(kind, airFrame, length, KeyOf(kind, ReadDsrcTestSpec()));
    if (kind == kAirGetSecureRq)
        observer.RsuRandomTaken(RndRsuOf(airFrame, length));
}

}  // namespace airmon
