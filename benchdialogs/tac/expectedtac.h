#pragma once

// The TAC test's own computation of the TAC sample at the read index of
// g_tacSamples: normalises the sample's algorithm id in the ring (10 and 09
// become 09, anything else 17), computes its TAC as the TAC check would and
// puts it into g_expectedTac. The read index is left where it is.
// 0 when computed. -1 when there is no unread sample, or no TAC key, or no
// crypto library: g_expectedTac is then cleared and the sample must count
// as failed, never as passed.
int ComputeExpectedTac();
