#pragma once

#include "protocol/kit/framewriter.h"
#include "protocol/kit/passstation.h"
#include "protocol/records.h"

namespace kit {

// The head a builder writes ahead of a 36-byte pass-station body when the
// frame carries the card's 0019 file whole: composite application type AA,
// record length 0x29, application lock flag 00.
inline constexpr unsigned char kFile0019Head[3] = {0xAA, 0x29, 0x00};

static_assert(PassStationInfoPsam::kSize == PassStationInfo::kSize);

// The card's 40-byte 0019 body as most frames carry it, without the file's
// head: the 36-byte pass-station body of either layout at passStation and
// kPassStationTail.
inline void WriteFile0019Body(FrameWriter& frame, const unsigned char* passStation)
{
    frame.Bytes(passStation, PassStationInfo::kSize).Bytes(kPassStationTail, sizeof kPassStationTail);
}

// The card's 0019 file whole as a frame carries it: the head, the 36-byte
// pass-station body at passStation and its last four bytes, kPassStationTail
// where the region does not fill them its own way.
inline void WriteFile0019(FrameWriter& frame, const unsigned char* passStation, const unsigned char (&closing)[4])
{
    frame.Bytes(kFile0019Head, sizeof kFile0019Head)
        .Bytes(passStation, PassStationInfo::kSize)
        .Bytes(closing, sizeof closing);
}
inline void WriteFile0019(FrameWriter& frame, const unsigned char* passStation)
{
    WriteFile0019(frame, passStation, kPassStationTail);
}

}  // namespace kit
