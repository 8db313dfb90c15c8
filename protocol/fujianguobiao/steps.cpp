// Exception and record-read steps of the 福建国标 variant, and its protocol
// table.

#include "protocol/fujianguobiao/fujianguobiaoprotocol.h"

int CFuJianGuoBiaoProtocol::OnB4Exception(unsigned char* buffer, int /*length*/)
{
    return CFuJianCommon::SendExceptionFrame({&BuildC7, &BuildC8, BuildC9}, buffer);
}
