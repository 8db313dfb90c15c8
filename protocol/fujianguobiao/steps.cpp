// Exception and record-read steps of the 福建国标 variant, and its protocol
// table.

#include "protocol/fujianguobiao/fujianguobiaoprotocol.h"

int CFuJianGuoBiaoProtocol::OnB4Exception(unsigned char* buffer, int /*length*/)
{
    return CFuJianCommon::SendExceptionFrame({&BuildC7, &BuildC8, &BuildC9}, buffer);
}

int CFuJianGuoBiaoProtocol::OnB5ReadRecord(unsigned char* buffer, int* length, int* next)
{
    return CFuJianCommon::ReadRecordStep(&BuildCB, buffer, length, next);
}

const CRegionProtocol& CFuJianGuoBiaoProtocol::UnitTable()
{
    static const CRegionProtocol table = [] {
        CRegionProtocol unit;
        unit.ParseB2 = &ParseB2;
        unit.ParseB3 = &ParseB3;
        unit.ParseB4 = &ParseB4;
        unit.ParseB5 = &ParseB5;
        unit.ParseB5Alt = &ParseB5Alt;
        unit.ParseB7 = &ParseB7;
        unit.BuildC0 = &BuildC0;
        unit.BuildC1 = &BuildC1;
        unit.BuildC2 = &BuildC2;
        unit.BuildC3 = &BuildC3;
        unit.BuildC6 = &BuildC6;
        unit.IsEntryTransaction = &IsEntryTransaction;
        unit.OnB0 = &OnB0;
        unit.OnB5 = &OnB5;
        unit.OnB4Exception = &OnB4Exception;
        unit.OnB5ReadRecord = &OnB5ReadRecord;
        unit.BuildAntennaOn = &BuildAntennaOn;
        unit.BuildAntennaOff = &BuildAntennaOff;
        return unit;
    }();
    return table;
}
