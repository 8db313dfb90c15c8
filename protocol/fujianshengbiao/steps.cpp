// Exception and record-read steps of the 福建省标 variant, and its protocol
// table.

#include "protocol/fujianshengbiao/fujianshengbiaoprotocol.h"

int CFuJianShengBiaoProtocol::OnB4Exception(unsigned char* buffer, int /*length*/)
{
    return CFuJianCommon::SendExceptionFrame({&BuildC7, &BuildC8, BuildC9}, buffer);
}
