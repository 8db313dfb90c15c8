#pragma once

// The performance tests take their samples of the lane's transactions by
// observing the trade thread. The program (and a test that wants the
// samples) registers the capture once, before a trade thread starts.
void RegisterPerfTestCapture();
