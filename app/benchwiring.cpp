#include "benchwiring.h"

#include "app/windowhooks.h"
#include "benchdialogs/dialogs/caltacdlg.h"
#include "benchdialogs/dialogs/functestdlg.h"
#include "benchdialogs/perfreport/reportthread.h"
#include "benchdialogs/perfreport/testlogsummary.h"
#include "engine/session/benchsession.h"
#include "framelog/briefdecode.h"
#include "link/linkfacade.h"
#include "perftest/perftestconfig.h"
#include "perftest/samplewriters.h"
#include "perftest/tradecapture.h"
#include "protocol/guobiao/guobiaoprotocol.h"

using namespace engine::session;
using namespace perftest;

void WireBenchParts()
{
    // The performance tests sample every transaction of the trade thread.
    RegisterPerfTestCapture();
    // The interference test repeats the init command's initialisation.
    InitRepetition repetition;
    repetition.due = &InterferenceInitDue;
    repetition.take = [](const unsigned char* body, int length) { TakeInterferenceSample(body, length); };
    repetition.intervalMs = [] { return g_perfTestConfig.nInterferenceInterval.load(); };
    SetInitRepetition(std::move(repetition));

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
    windowHooks.startTestReportThread = &StartTestReportThread;
    windowHooks.stopTestReportThread = &StopTestReportThread;
    windowHooks.makeTestLog = &MakeTestLog;
    // Built without a parent window; its result is not used.
    windowHooks.runPerfTestDialog = [](QWidget*) {
        CFuncTest dialog;
        dialog.exec();
    };
    SetBenchWindowHooks(std::move(windowHooks));
}
