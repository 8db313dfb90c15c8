/*
 * Builds the F0 init frame through the transparent-channel family's shared builder, passing type
 * byte 0x12.
 */
#include "zhejiangprotocol.h"

#include "protocol/transparentchannel/familyframes.h"

void CZheJiangProtocol::BuildInit(unsigned char* f0Fields, unsigned char* out, int* length)
{
    transparent::BuildInitOfType(0x12, f0Fields, out, length);
}
