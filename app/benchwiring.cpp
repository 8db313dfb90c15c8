#include "benchwiring.h"

#include "app/quillondlg.h"
#include "app/windowhooks.h"
#include "benchdialogs/dialogs/caltacdlg.h"
#include "benchdialogs/dialogs/functestdlg.h"
#include "engine/regionstart.h"
#include "engine/tradecontrol.h"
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
    windowHooks.runCalcTacDialog = [](QWidget* parent) {
        CCalTACDlg dialog(parent);
        dialog.exec();
    };
    // Built without a parent window; its result is not used.
    windowHooks.runPerfTestDialog = [](QWidget*) {
        CFuncTest dialog;
        dialog.exec();
    };
    SetBenchWindowHooks(std::move(windowHooks));
}
