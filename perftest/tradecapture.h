#pragma once

namespace perftest {

// The performance tests take their samples of the lane's transactions by
// observing the trade thread, and of the air frames by observing the air
// monitor. The program (and a test that wants the samples) registers both
// once, before a trade thread starts or the listen port opens.
void RegisterPerfTestCapture();

}  // namespace perftest
