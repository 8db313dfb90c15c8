// The air-data test: the key bytes of the nine air frames of one RSU-OBU
// transaction against the guide texts of DsrcTest.ini.
#include "benchdialogs/perfreport/evaluators.h"

#include <string>

#include "benchdialogs/perfreport/keyfieldlines.h"
#include "benchdialogs/perfreport/testlog.h"
#include "protocol/dsrctestspec.h"
#include "perftest/commdatacapture.h"

using namespace perftest;

namespace {

// Pairs a line's format with a pointer to the DsrcTestSpec member holding its expected text, so
// one loop can serve all frame kinds.
struct DsrcLine {
    const char* format;
    std::string DsrcTestSpec::*guide;
};

// In the order of DsrcKind.
const DsrcLine kDsrcLines[kDsrcKindCount] = {
    {"\r\n%s BST: %s[实际值]  %s[理论值]", &DsrcTestSpec::MACguide_BST},
    {"%s VST: %s[实际值]  %s[理论值]", &DsrcTestSpec::MACCtGuide_VST},
    {"%s Getsecure_rq: %s[实际值]  %s[理论值]", &DsrcTestSpec::MACCtGuide_Gsrq},
    {"%s Getsecure_rs: %s[实际值]  %s[理论值]", &DsrcTestSpec::MACCtGuide_Gsrs},
    {"%s TransferChannel_rq: %s[实际值]  %s[理论值]", &DsrcTestSpec::MACCtGuide_Tfrq},
    {"%s TransferChannel_rs: %s[实际值]  %s[理论值]", &DsrcTestSpec::MACCtGuide_Tfrs},
    {"%s SetMMI_rq: %s[实际值]  %s[理论值]", &DsrcTestSpec::MACCtGuide_Smrq},
    {"%s SetMMI_rs: %s[实际值]  %s[理论值]", &DsrcTestSpec::MACCtGuide_Smrs},
    {"%s Event_report: %s[实际值]  %s[理论值]", &DsrcTestSpec::MACCtGuide_Evrp},
};

}  // namespace

// Judges whole entries: an entry counts as passed only if each of its frame lines passes. The loop
// index picks the key bytes, the slot width and the table row together, so all three must keep the
// same order.
int ReportDsrcDataTest()
{
    TestLog log(kLogFileDsrcData, kFlagDsrcData);
    if (log.TakeHeader("\r\n*******************************空中数据协议测试******************************\r\n")) {
        log.AppendF("测试次数：%d\r\n", g_perfTestConfig.nTestCount.load());
        log.Append("测试标准：空中数据帧中的关键字节与配置文件中的信息相同\r\n");
    }
    const bool done = DoneFlag(kFlagDsrcData);
    const DsrcTestSpec spec = ReadDsrcTestSpec();
    DsrcEntry entry;
    while (g_dsrcSamples.PeekUnread(entry)) {
        // Entries are numbered in the order they were taken.
        log.CountEvaluated();
        // Counted just before, so the first entry of a run is shown as 1. The number continues
        // across calls and restarts when TakeHeader opens a new run.
        log.AppendF("\r\n【%d】\r\n", log.Evaluated());
        bool pass = true;
        for (int kind = 0; kind < kDsrcKindCount; ++kind) {
            const size_t width = static_cast<size_t>(kDsrcSlotWidth[kind]);
            // The bytes are rendered in lower case here, so the guide texts must use lower-case
            // digits. Each byte gives two characters: a width of 3 compares against the first 6
            // characters of the guide.
            pass &= keyfield::TextLine(log, kDsrcLines[kind].format, entry.keys[kind], width, "%02x",
                                       spec.*kDsrcLines[kind].guide, 2 * width);
        }
        // Counted directly instead of through Judge, since the lines have already written their
        // own PASS or FAIL texts.
        if (pass)
            ++g_testPassCounts[kPassDsrcData];
        // Advanced only after all lines are written, so the entry stays the oldest unread one
        // while it is judged.
        g_dsrcSamples.AdvanceRead();
    }
    if (log.SummaryDue(done, true))
        log.AppendCountSummary(kSummaryDsrcData, g_perfTestConfig.nDsrcTaken.load(), kPassDsrcData, "\r\n", "\r\n");
    log.Post();
    return 0;
}
