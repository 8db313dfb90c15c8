#include "regiondecoders.h"

#include "protocol/guobiao/guobiaoprotocol.h"

// One line per variant as it joins the bench, by its region-list item.
FrameDecoder FindRegionDecoder(int item)
{
    switch (item) {
    case 0: return &CGuoBiaoProtocol::DecodeFrame;
    default: return nullptr;
    }
}
