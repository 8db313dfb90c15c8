#pragma once

class AirObserver;

namespace perftest {

// The performance tests take their samples of the air frames by observing
// the air monitor; RegisterPerfTestCapture registers this observer beside
// the trade thread's.
AirObserver& PerfTestAirCapture();

}  // namespace perftest
