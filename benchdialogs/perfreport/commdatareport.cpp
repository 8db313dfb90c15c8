// The communication-data test: the key bytes of the RSU's B0 to B5 frames
// against the region's CommData.ini.
#include "benchdialogs/perfreport/evaluators.h"

#include "benchdialogs/perfreport/keyfieldlines.h"
#include "benchdialogs/perfreport/testlog.h"
#include "engine/settings/settingsspec.h"
#include "perftest/commdatacapture.h"
#include "protocol/variantflags.h"

using namespace engine::settings;
using namespace perftest;

namespace {

using keyfield::NumberLine;
using keyfield::TextLine;

// The regions whose B4 fields differ: 天津 shows five bytes of the card's
// pass-station information, 武汉 adds the card's last transaction.
constexpr int kRegionTianJin = 1;
constexpr int kRegionWuHan = 13;

// Captured bytes are compared as text, so letter case matters: byte 0xAB becomes "AB" and does not
// match a configured "ab".
constexpr const char* kHex = "%02X";

// Takes the oldest unread entry of a kind's ring into `entry`.
template <typename Entry>
bool TakeUnread(SampleRing<Entry, kCaptureRingCapacity>& ring, Entry& entry)
{
    // The entry is copied out before the read position moves, so the evaluators work on their own
    // copy and need not advance the ring themselves.
    if (!ring.PeekUnread(entry))
        return false;
    ring.AdvanceRead();
    return true;
}

// Only writes the block's closing line. Counting is left to the callers, because a B0 block must
// not be counted.
void BlockResult(TestLog& log, const char* passText, const char* failText, bool pass)
{
    log.Append(pass ? passText : failText);
}

// The return value says that an entry was taken, not that it passed. ReportCommDataTest relies on
// this to keep going after a failed block.
bool EvaluateB0(TestLog& log, const CommDataSpec& spec)
{
    CommDataB0Entry e;
    if (!TakeUnread(g_commDataSamples.b0, e))
        return false;
    // The results are joined with &= rather than &&, so each line function is still called after a
    // mismatch and the log shows all differing fields of the frame.
    bool pass = NumberLine(log, "%s B0帧长度: %d[实际值]  %d[理论值]", e.length, spec.FrmLen_B0);
    pass &= NumberLine(log, "%s PSAM卡个数: %d[实际值]  %d[理论值]", e.psamNum, spec.PsamNum_Data);
    // Six bytes make twelve hex characters, which is why the expected text is cut at 12. The width
    // and the cut of such a line have to be changed together.
    pass &= TextLine(log, "%s PSAM卡1终端编号: %s[实际值]  %s[理论值]", e.psam1SerNo, 6, kHex, spec.Psam1SerNo_Data,
                     12);
    // Six bytes under every region, 山东 too: the slot holds no more.
    pass &= TextLine(log, "%s PSAM卡2终端编号: %s[实际值]  %s[理论值]", e.psam2SerNo, 6, kHex, spec.Psam2SerNo_Data,
                     12);
    pass &= NumberLine(log, "%s 算法标识: %d[实际值]  %d[理论值]", e.algoFlag, spec.AlgoFlag_Data);
    pass &= TextLine(log, "%s RSU厂商代码: %s[实际值]  %s[理论值]", e.rsuManuId, 2, kHex, spec.RSUManuID_Data, 4);
    BlockResult(log, "B0 测试结果：[PASS]\r\n\n", "B0 测试结果：[FAIL]\r\n\n", pass);
    // A B0 counts nowhere, so its block stays out of the pass counter.
    return true;
}

// Works like EvaluateB0 but adds to the shared pass counter when the block passes. False means
// only that no B2 entry was waiting.
bool EvaluateB2(TestLog& log, const CommDataSpec& spec)
{
    CommDataB2Entry e;
    if (!TakeUnread(g_commDataSamples.b2, e))
        return false;
    bool pass = NumberLine(log, "%s B2帧长度: %d[实际值]  %d[理论值]", e.length, spec.FrmLen_B2);
    // The format prints hex, but the comparison is between the two integers, so neither letter
    // case nor leading zeros play a part here.
    pass &= NumberLine(log, "%s B2帧类型: %x[实际值]  %x[理论值]", e.frmType, spec.FrmType_Data);
    pass &= NumberLine(log, "%s 执行状态码: %x[实际值]  %x[理论值]", e.rsuStatus, spec.RSUStatus_Data);
    pass &= TextLine(log, "%s 发行商代码: %s[实际值]  %s[理论值]", e.issuerId, 8, kHex, spec.IssuerId_Data, 16);
    pass &= TextLine(log, "%s 应用序列号: %s[实际值]  %s[理论值]", e.serialNum, 8, kHex, spec.SerialNum_Data, 16);
    pass &= TextLine(log, "%s 启用截止日期: %s[实际值]  %s[理论值]", e.contractDate, 8, kHex, spec.ContractDate_Data,
                     16);
    pass &= TextLine(log, "%s OBU硬件状态: %s[实际值]  %s[理论值]", e.obuStatus, 3, kHex, spec.OBUStatus_Data, 6);
    BlockResult(log, "B2 测试结果：[PASS]\r\n\n", "B2 测试结果：[FAIL]\r\n\n", pass);
    // One count per block, however many lines it has: a single failed field costs the whole frame
    // its pass.
    if (pass)
        ++g_testPassCounts[kPassCommData];
    return true;
}

// Takes the oldest unread B3 entry, which is then gone from the unread ones. The plate check in
// ReportPlateBindingTest asks for the latest capture instead and does not depend on what is
// consumed here.
bool EvaluateB3(TestLog& log, const CommDataSpec& spec)
{
    CommDataB3Entry e;
    if (!TakeUnread(g_commDataSamples.b3, e))
        return false;
    bool pass = NumberLine(log, "%s B3帧长度: %d[实际值]  %d[理论值]", e.length, spec.FrmLen_B3);
    pass &= NumberLine(log, "%s B3帧类型: %x[实际值]  %x[理论值]", e.frmType, spec.Frm3Type_Data);
    pass &= NumberLine(log, "%s 执行状态码: %x[实际值]  %x[理论值]", e.rsuStatus, spec.RSU3Status_Data);
    pass &= TextLine(log, "%s 车牌: %s[实际值]  %s[理论值]", e.licensePlate, 12, kHex, spec.LicensePlate_Data, 24);
    pass &= TextLine(log, "%s 其他车辆信息: %s[实际值]  %s[理论值]", e.vehicleInfo, 4, kHex, spec.VehicleInfo_Data,
                     24);
    BlockResult(log, "B3 测试结果：[PASS]\r\n\n", "B3 测试结果：[FAIL]\r\n\n", pass);
    // B2 to B5 blocks all add to this same counter, so a transaction with all four frames correct
    // contributes four passes.
    if (pass)
        ++g_testPassCounts[kPassCommData];
    return true;
}

// The region decides how many bytes of iccSt are compared and whether iccLastTrans is compared at
// all; the other fields are checked alike everywhere.
bool EvaluateB4(TestLog& log, const CommDataSpec& spec)
{
    CommDataB4Entry e;
    if (!TakeUnread(g_commDataSamples.b4, e))
        return false;
    // Loaded once per entry, so both region-dependent lines of a block follow the same region even
    // if the setting changes meanwhile.
    const int region = g_nRegionIndex.load();
    bool pass = NumberLine(log, "%s B4帧长度: %d[实际值]  %d[理论值]", e.length, spec.FrmLen_B4);
    pass &= NumberLine(log, "%s B4帧类型: %x[实际值]  %x[理论值]", e.frmType, spec.Frm4Type_Data);
    pass &= NumberLine(log, "%s 执行状态码: %x[实际值]  %x[理论值]", e.rsuStatus, spec.RSU4Status_Data);
    pass &= TextLine(log, "%s IC卡发行方标识: %s[实际值]  %s[理论值]", e.iccCntrtPrvd, 8, kHex,
                     spec.ICCCntrtPrvd_Data, 16);
    // Five bytes give 10 hex characters, eight give 16. The shorter width keeps the remaining
    // bytes of the slot out of the comparison under kRegionTianJin.
    pass &= TextLine(log, "%s IC卡过站信息: %s[实际值]  %s[理论值]", e.iccSt, region == kRegionTianJin ? 5 : 8, kHex,
                     spec.ICCSt_Data, 16);
    pass &= TextLine(log, "%s IC车牌: %s[实际值]  %s[理论值]", e.iccPlate, 12, kHex, spec.ICCPlate_Data, 24);
    // Under other regions this field is neither logged nor allowed to affect the verdict.
    if (region == kRegionWuHan)
        pass &= TextLine(log, "%s IC卡上次过站信息: %s[实际值]  %s[理论值]", e.iccLastTrans, 5, kHex,
                         spec.ICCLastTrans_Data, 16);
    BlockResult(log, "B4 测试结果：[PASS]\r\n\n", "B4 测试结果：[FAIL]\r\n\n", pass);
    if (pass)
        ++g_testPassCounts[kPassCommData];
    return true;
}

// Compares numeric fields only, so no hex text or cut is involved.
bool EvaluateB5(TestLog& log, const CommDataSpec& spec)
{
    CommDataB5Entry e;
    if (!TakeUnread(g_commDataSamples.b5, e))
        return false;
    bool pass = NumberLine(log, "%s B5帧长度: %d[实际值]  %d[理论值]", e.length, spec.FrmLen_B5);
    pass &= NumberLine(log, "%s B5帧类型: %x[实际值]  %x[理论值]", e.frmType, spec.Frm5Type_Data);
    pass &= NumberLine(log, "%s 执行状态码: %x[实际值]  %x[理论值]", e.rsuStatus, spec.RSU5Status_Data);
    pass &= NumberLine(log, "%s B5交易类型: %x[实际值]  %x[理论值]", e.transType, spec.RSU5TransType_Data);
    BlockResult(log, "B5 测试结果：[PASS]\r\n\n", "B5 测试结果：[FAIL]\r\n\n", pass);
    if (pass)
        ++g_testPassCounts[kPassCommData];
    return true;
}

}  // namespace

int ReportCommDataTest()
{
    TestLog log(kLogFileCommData, kFlagCommData);
    if (log.TakeHeader("\r\n*******************************通讯数据协议测试******************************\r\n")) {
        log.AppendF("测试次数：%d\r\n", g_perfTestConfig.nTestCount.load());
        log.Append("测试标准：串口通讯帧中的关键字节与配置文件中的信息相同\r\n");
    }
    const bool done = DoneFlag(kFlagCommData);
    // Read anew on each call, so an edited configuration takes effect with the next batch, while
    // all entries of one call are judged against the same values.
    const CommDataSpec spec = ReadCommDataSpec();
    // One entry of each kind per round, so the frames of one transaction
    // stay together.
    for (bool any = true; any;) {
        // Cleared at the start of each round, so the loop ends after the first round in which no
        // evaluator found an entry. With two B0 and one B2 waiting, round one takes a B0 and the
        // B2, round two the other B0, and round three ends it.
        any = false;
        // The |= still calls the evaluator when any is already true; a short-circuiting || would
        // skip the remaining kinds of the round.
        for (auto evaluate : {&EvaluateB0, &EvaluateB2, &EvaluateB3, &EvaluateB4, &EvaluateB5})
            any |= evaluate(log, spec);
    }
    if (log.SummaryDue(done, true))
        log.AppendCountSummary(kSummaryCommData, g_perfTestConfig.nCommDataTaken.load(), kPassCommData, {}, "\r\n");
    log.Post();
    return 0;
}
