/*
 * Looks up a region-list item in a fixed switch and hands out the address of that variant's own
 * table, which the caller only borrows.
 */
#include "regionunits.h"

#include "protocol/beijing/beijingprotocol.h"
#include "protocol/fujianguobiao/fujianguobiaoprotocol.h"
#include "protocol/fujianshengbiao/fujianshengbiaoprotocol.h"
#include "protocol/guangxi/guangxiprotocol.h"
#include "protocol/guizhou/guizhouprotocol.h"
#include "protocol/guobiao/guobiaoprotocol.h"
#include "protocol/hebei/hebeiprotocol.h"

// Each variant adds its item here as it joins the bench.
const CRegionProtocol* FindRegionUnit(int item)
{
    // Item 3 gives the CHeBeiProtocol table, while 4 has no case and ends in the default.
    switch (item) {
    case 0:
        return &CGuoBiaoProtocol::UnitTable();
    case 3:
        return &CHeBeiProtocol::UnitTable();
    case 5:
        return &CGuangXiProtocol::UnitTable();
    case 8:
        return &CGuiZhouProtocol::UnitTable();
    case 17:
        return &CFuJianShengBiaoProtocol::UnitTable();
    case 18:
        return &CFuJianGuoBiaoProtocol::UnitTable();
    case 22:
        return &CBeiJingProtocol::UnitTable();
    // Also takes numbers outside the list, such as -1 or 24.
    default:
        return nullptr;
    }
}
