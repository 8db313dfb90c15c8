#include "regionunits.h"

#include "protocol/guobiao/guobiaoprotocol.h"

// Each variant adds its item here as it joins the bench.
const CRegionProtocol* FindRegionUnit(int item)
{
    switch (item) {
    case 0:
        return &CGuoBiaoProtocol::UnitTable();
    default:
        return nullptr;
    }
}
