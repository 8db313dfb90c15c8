#pragma once

#include <cstring>

namespace beijing {

// A card issued by the local issuer opens its issuer code with the GBK bytes
// of "北京".
inline constexpr unsigned char kLocalIssuer[4] = {0xB1, 0xB1, 0xBE, 0xA9};

inline bool IsLocalIssuer(const unsigned char* issuerCode)
{
    return std::memcmp(issuerCode, kLocalIssuer, sizeof kLocalIssuer) == 0;
}

}  // namespace beijing
