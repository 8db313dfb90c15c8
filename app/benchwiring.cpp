#include "benchwiring.h"

#include "app/quillondlg.h"
#include "app/windowhooks.h"
#include "benchdialogs/dialogs/caltacdlg.h"
#include "engine/regionstart.h"
#include "engine/tradecontrol.h"
#include "engine/transparentchannel.h"
#include "engine/transparentcontrol.h"
#include "framelog/briefdecode.h"
#include "framelog/logfiles.h"
#include "link/linkfacade.h"
#include "link/seriallink.h"
#include "perftest/tradecapture.h"
#include "protocol/guobiao/guobiaoprotocol.h"

void WireBenchParts()
{
    RegionStartHooks regionHooks;
    // A connect of the listen port leaves the trade thread alone.
    WireTradeThreadHooks(regionHooks, [] { return g_nPortChoice == rsulink::ListenPort; });
    regionHooks.endProgram = [] { framelog::EndProgram(0); };
    // The F/E handshake runs in the trade thread's place, so the window never
    // waits for it; that thread trades only after a handshake that returned
    // 0, which leaves nothing for the connect itself to start.
    regionHooks.initTransparentChannel = [] {
        if (g_nPortChoice == rsulink::ListenPort)
            return kHandshakeFailed;
        StartTransparentChannel();
        return kHandshakeDone;
    };
    regionHooks.storeF0PowerLevel = StoreF0PowerLevel;
    SetRegionStartHooks(std::move(regionHooks));
    // The performance tests sample every transaction of the trade thread.
    RegisterPerfTestCapture();

    // The frame log's short decode of a received B2, B5 or B6 is the
    // national-standard one whatever the region.
    framelog::BriefDecodeHook brief;
    brief.decode = &CGuoBiaoProtocol::DecodeFrameBrief;
    brief.startBytes = [] { return g_bSingleByteStx.load() ? 1 : 2; };
    framelog::SetBriefDecodeHook(std::move(brief));

    BenchWindowHooks windowHooks;
    windowHooks.initTransparentChannel = [] {
        RerunTransparentHandshake();
        return kHandshakeDone;
    };
    windowHooks.runCalcTacDialog = [](QWidget* parent) {
        CCalTACDlg dialog(parent);
        dialog.exec();
    };
    SetBenchWindowHooks(std::move(windowHooks));
}
