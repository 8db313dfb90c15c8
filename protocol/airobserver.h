#pragma once

#include <array>

#include "protocol/commdatakeys.h"

// The kind of an air frame as the list colours it; Special frames have none.
enum AirFrameKind : int {
    kAirNone = 0,
    kAirBst = 1,
    kAirVst = 2,
    kAirGetSecureRq = 3,
    kAirGetSecureRs = 4,
    kAirTransferChannelRq = 5,
    kAirTransferChannelRs = 6,
    kAirSetMmiRq = 7,
    kAirSetMmiRs = 8,
    kAirEventReport = 9,
};

// What the air monitor tells a listener beside it (the performance tests)
// of the air frames it lists. The air monitor calls whichever observer is
// registered and knows nothing of what it does; with none registered the
// calls go nowhere. Every call comes from the window thread.
class AirObserver {
public:
    virtual ~AirObserver() = default;

    // An air frame of a known kind (never kAirNone) and where its key bytes
    // stand, as DsrcTest.ini gives them.
    virtual void AirFrameTaken(AirFrameKind kind, const unsigned char* airFrame, int length, KeyField key) = 0;
    // The RSU's random number of a GetSecure request, after its frame.
    virtual void RsuRandomTaken(const std::array<unsigned char, 8>& rndRsu) = 0;
};

// Registers the observer (nullptr: none). Registered before the listen port
// opens; the observer lives as long as the program.
void SetAirObserver(AirObserver* observer);
// The registered observer, or one that does nothing.
AirObserver& CurrentAirObserver();
