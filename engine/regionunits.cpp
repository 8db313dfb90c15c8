#include "regionunits.h"

// Each variant adds its item here as it joins the bench, in the form
// "case 0: return &CGuoBiaoProtocol::UnitTable();".
const CRegionProtocol* FindRegionUnit(int item)
{
    switch (item) {
    default:
        return nullptr;
    }
}
