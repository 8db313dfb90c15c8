#pragma once

namespace engine::transparentchannel {

// The initialisation handshake of the transparent-channel (F/E) family
// (河南, 安徽): the variant's command templates, then F0/E0, F8/E8 and the
// PSAM commands of steps 91, 92 and 93 through the installed slots 0 to 7.

// Results of the handshake.
inline constexpr int kHandshakeDone = 0;
inline constexpr int kHandshakeFailed = -1;     // the fourth time-out, or no F/E variant installed
inline constexpr int kHandshakeUnexpected = 1;  // a frame other than E0, E8 and E9

// Runs the handshake on the calling thread, up to four seconds of silence
// in all, and longer while frames keep coming. The templates are those of
// the region installed at the last connect. When that region does not fill
// slots 0 to 10 it logs why and fails at once, sending nothing. A stop of
// the trade thread (the handshake runs in its place) ends it with
// kHandshakeFailed and no line.
int InitTransparentChannel();

// True when the region installed at the last connect fills slots 0 to 10.
bool InstalledRegionHasTransparentChannel();

// Puts the power level of the panel into the F0 fields, as every connect
// does before the handshake.
void StoreF0PowerLevel(unsigned char powerLevel);

}  // namespace engine::transparentchannel
