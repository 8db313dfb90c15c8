/*
 * Maps a region-list item to the static function that decodes its variant's frames for display.
 */
#include "regiondecoders.h"

#include "protocol/beijing/beijingprotocol.h"
#include "protocol/fujianguobiao/fujianguobiaoprotocol.h"
#include "protocol/fujianshengbiao/fujianshengbiaoprotocol.h"
#include "protocol/guangxi/guangxiprotocol.h"
#include "protocol/guizhou/guizhouprotocol.h"
#include "protocol/guobiao/guobiaoprotocol.h"
#include "protocol/hebei/hebeiprotocol.h"

// One line per variant as it joins the bench, by its region-list item.
FrameDecoder FindRegionDecoder(int item)
{
    // The numbers are row positions in kRegionTable. Moving a row there without changing its case
    // here would show frames through another region's decoder.
    switch (item) {
    case 0: return &CGuoBiaoProtocol::DecodeFrame;
    case 3: return &CHeBeiProtocol::DecodeFrame;
    case 5: return &CGuangXiProtocol::DecodeFrame;
    case 8: return &CGuiZhouProtocol::DecodeFrame;
    case 17: return &CFuJianShengBiaoProtocol::DecodeFrame;
    case 18: return &CFuJianGuoBiaoProtocol::DecodeFrame;
    case 22: return &CBeiJingProtocol::DecodeFrame;
    default: return nullptr;
    }
}
