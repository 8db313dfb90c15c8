#pragma once

namespace kit {

// The head a builder writes ahead of a 36-byte pass-station body when the
// frame carries the card's 0019 file whole: composite application type AA,
// record length 0x29, application lock flag 00.
inline constexpr unsigned char kFile0019Head[3] = {0xAA, 0x29, 0x00};

}  // namespace kit
