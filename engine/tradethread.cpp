#include "tradethread.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "perftest/commdatacapture.h"
#include "perftest/samplewriters.h"
#include "perftest/testevents.h"
#include "engine/cardchecks.h"
#include "engine/endoftrade.h"
#include "engine/initparams.h"
#include "engine/optionsmodel.h"
#include "protocol/registry/variantregistry.h"
#include "engine/settingsspec.h"
#include "engine/tradecontrol.h"
#include "engine/traderesults.h"
#include "engine/tradestate.h"
#include "framelog/logmessage.h"
#include "link/linkfacade.h"
#include "protocol/frameview.h"
#include "protocol/records.h"
#include "protocol/regionprotocol.h"
#include "protocol/tradeparams.h"
#include "protocol/variantflags.h"

namespace {

using Clock = std::chrono::steady_clock;

// The receive wait is cut into slices so that a stop request ends it at
// once; a time-out still means that nothing came for the whole second.
constexpr int kRecvSliceMs = 50;
constexpr int kAntennaOffPauseMs = 100;
constexpr int kStopped = -2;

enum : unsigned char {
    kStateB2 = 0xB2,
    kStateB3 = 0xB3,
    kStateB4 = 0xB4,
    kStateB5 = 0xB5,
    kStateB6 = 0xB6,
};

// A variant whose frames carry one start byte and whose installer leaves the
// B6 parser to another variant (or to none) cannot read a B6: a parser left
// in the slot counts two start bytes. Where such a B6 would be answered, it
// stops the trade, with the OBUID at its place after the single start byte.
constexpr size_t kOneStartObuId = 3;

bool B6LeftToAnotherVariant()
{
    if (g_bSingleByteStx == 0)
        return false;
    const VariantDescriptor* variant = FindVariant(g_nRegionIndex);
    return variant && !variant->unit.ParseB6;
}

// Where a step leaves the thread: at the head of the loop (openlight, the
// pending antenna-off and the run flag are looked at), or straight back at
// the receive step.
enum class Flow { Head, Receive };

// How the reply to a B4 went: sent, or the transaction ended (stopped or
// failed).
enum class Reply { Sent, Ended };

struct CommDataKeys {
    CommDataB0Keys b0;
    CommDataB2Keys b2;
    CommDataB3Keys b3;
    CommDataB4Keys b4;
    CommDataB5Keys b5;
};

CommDataKeys KeysOf(const CommDataSpec& s)
{
    CommDataKeys k;
    k.b0 = {s.PsamNum_SPos, {s.Psam1SerNo_SPos, s.Psam1SerNo_Len}, {s.Psam2SerNo_SPos, s.Psam2SerNo_Len},
            s.AlgoFlag_SPos, {s.RSUManuID_SPos, s.RSUManuID_Len}};
    k.b2 = {s.FrmType_SPos,
            s.RSUStatus_SPos,
            {s.IssuerId_SPos, s.IssuerId_Len},
            {s.SerialNum_SPos, s.SerialNum_Len},
            {s.ContractDate_SPos, s.ContractDate_Len},
            {s.OBUStatus_SPos, s.OBUStatus_Len}};
    k.b3 = {s.Frm3Type_SPos, s.RSU3Status_SPos, {s.LicensePlate_SPos, s.LicensePlate_Len},
            {s.VehicleInfo_SPos, s.VehicleInfo_Len}};
    k.b4 = {s.Frm4Type_SPos,
            s.RSU4Status_SPos,
            {s.ICCCntrtPrvd_SPos, s.ICCCntrtPrvd_Len},
            {s.ICCSt_SPos, s.ICCSt_Len},
            {s.ICCPlate_SPos, s.ICCPlate_Len},
            {s.ICCLastTrans_SPos, s.ICCLastTrans_Len}};
    k.b5 = {s.Frm5Type_SPos, s.RSU5Status_SPos, s.RSU5TransType_SPos};
    return k;
}

std::string FieldText(const char* field, size_t size)
{
    return std::string(field, strnlen(field, size));
}

void LogText(const char* text)
{
    LogMessage(text, nullptr, 0, kLogText);
}

void SetIdle()
{
    g_byTradeState = kTradeStateIdle;
}

class TradeSession {
public:
    void Run();

private:
    void Start();
    bool PassHead();
    int Receive();
    bool TakeControllerAnswer();
    Flow Dispatch();

    Flow On5C();
    Flow OnB0();
    Flow OnB1();
    Flow OnB2();
    Flow OnB3();
    Flow OnB4();
    Reply AnswerB4();
    // Stops the trade with C2 when the reply a B4 needs has no slot filled.
    Reply NoB4Reply(const unsigned char* obuId);
    Flow OnB5();
    Flow OnB6();
    Flow OnB7();
    Flow OnB8();
    Flow OnB9();
    Flow OnBB();
    Flow OnBC();

    unsigned char* Data() { return frame_.bytes.data(); }
    void LogFrame() { LogMessage("", Data(), frame_.length, kLogReceived); }
    void ExpectState(unsigned char expected);
    bool LengthDiffers(const char* type, int parsed);
    Flow Stop(const unsigned char* obuId);
    Flow Fail();
    bool SendReply();
    bool BuildC1For(const unsigned char* obuId);

    RecvBuffer frame_;
    CardCheckTexts texts_;
    CommDataKeys keys_;
    // The B5 step's verdict: 1 ends the trade, 2 returns to idle, anything
    // else waits for a further frame.
    int next_ = 0;
};

void TradeSession::Start()
{
    {
        std::lock_guard lock(g_tradeParamsMutex);
        const TradeParams& p = g_tradeParams;
        texts_.networkId = FieldText(p.cardCheckNetworkId, sizeof p.cardCheckNetworkId);
        texts_.expirySwitch = FieldText(p.expirySwitch, sizeof p.expirySwitch);
        texts_.greyPlate = FieldText(p.cardCheckGreyPlate, sizeof p.cardCheckGreyPlate);
        texts_.blackList = FieldText(p.blackList, sizeof p.blackList);
        texts_.greyList = FieldText(p.greyList, sizeof p.greyList);
    }
    // The settings were read by the connect that started this thread and
    // change only with the next one, which starts a new thread.
    keys_ = KeysOf(ReadCommDataSpec());
    frame_.Clear();
    next_ = 0;
    g_b4Record.bytes[B4Record::cardType] = 0;
}

void TradeSession::Run()
{
    Start();
    for (;;) {
        if (!PassHead())
            return;
        Flow flow = Flow::Receive;
        while (flow == Flow::Receive) {
            const int received = Receive();
            if (received == kStopped)
                return;
            if (received < 0)
                break;
            if (TakeControllerAnswer())
                break;
            if (g_bTradeRun == 0)
                return;
            flow = Dispatch();
        }
    }
}

// False when the thread is to end.
bool TradeSession::PassHead()
{
    const unsigned char state = g_byTradeState;
    if ((state == kTradeStateIdle || state == kStateB5) && g_bCloseAntennaWhenIdle != 0) {
        if (!TradePause(kAntennaOffPauseMs))
            return false;
        const unsigned char antennaOff[2] = {0x4C, 0x00};
        SendFrame(g_nTransport, antennaOff, 2);
        g_bCloseAntennaWhenIdle = 0;
    }
    if (g_bTradeRun == 0)
        return false;
    // The signal is consumed whatever follows.
    if (g_hOpenLightEvent.Wait(0) && g_options.antenna.checked) {
        if (const auto build = g_regionProtocol.BuildAntennaOn) {
            unsigned char body[kRecvBufferSize] = {};
            int length = 0;
            build(body, &length);
            if (SendFrame(g_nTransport, body, length) == 0)
                LogText("发送打开天线指令\n");
        }
    }
    return true;
}

// 0 with a frame, -1 after a time-out or a frame the link rejected, kStopped
// when a stop was asked for.
int TradeSession::Receive()
{
    frame_.Clear();
    const auto deadline = Clock::now() + std::chrono::milliseconds(kTradeRecvTimeoutMs);
    for (;;) {
        if (TradeStopRequested())
            return kStopped;
        const auto sliceStart = Clock::now();
        if (sliceStart >= deadline)
            return -1;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - sliceStart).count();
        const int sliceMs = static_cast<int>(std::min<long long>(left, kRecvSliceMs));
        if (RecvFrame(g_nTransport, 0, Data(), &frame_.length, sliceMs) == 0)
            return 0;
        // A refusal before the slice ran out is a bad frame, not silence.
        if (Clock::now() - sliceStart + std::chrono::milliseconds(5) < std::chrono::milliseconds(sliceMs))
            return -1;
    }
}

// The answers to the controller test commands go to the waiting test and
// are not logged.
bool TradeSession::TakeControllerAnswer()
{
    const unsigned char first = frame_.bytes[3];
    const unsigned char second = frame_.bytes[4];
    if (first == 0x41 && second == 0xE2) {
        g_hCtrlModeEvent.Set();
        return true;
    }
    if (first == 0x42 && second == 0x8F) {
        g_hMac2ConfEvent.Set();
        return true;
    }
    return first == 0x81 && (second == 0xAB || second == 0xD7);
}

Flow TradeSession::Dispatch()
{
    const int typeAt = 3 - (g_bSingleByteStx != 0 ? 1 : 0);
    switch (frame_.bytes[static_cast<size_t>(typeAt)]) {
    case 0x5C:
        return On5C();
    case 0xB0:
        return OnB0();
    case 0xB1:
        return OnB1();
    case 0xB2:
        return OnB2();
    case 0xB3:
        return OnB3();
    case 0xB4:
        return OnB4();
    case 0xB5:
        return OnB5();
    case 0xB6:
        return OnB6();
    case 0xB7:
        return OnB7();
    case 0xB8:
        return OnB8();
    case 0xB9:
        return OnB9();
    case 0xBB:
        return OnBB();
    case 0xBC:
        return OnBC();
    default:
        LogFrame();
        return Flow::Receive;
    }
}

// A frame in a state that does not expect it fails the running transaction
// first; it is handled all the same.
void TradeSession::ExpectState(unsigned char expected)
{
    if (g_byTradeState != expected)
        TradeFailed();
}

bool TradeSession::LengthDiffers(const char* type, int parsed)
{
    if (parsed == frame_.length)
        return false;
    char line[128];
    std::snprintf(line, sizeof line, "接收%s长度错误:协议解析长度%d,实际接收长度%d", type, parsed, frame_.length);
    LogText(line);
    Fail();
    return true;
}

// The RSU reported a failure: C2 to the OBU named, then the failed trade.
Flow TradeSession::Stop(const unsigned char* obuId)
{
    std::memcpy(g_byC2Fields, obuId, 4);
    frame_.Clear();
    if (const auto build = g_regionProtocol.BuildC2) {
        build(g_byC2Fields, Data(), &frame_.length);
        SendFrame(g_nTransport, Data(), frame_.length);
    }
    return Fail();
}

Flow TradeSession::Fail()
{
    TradeFailed();
    SetIdle();
    return Flow::Head;
}

// Sends the reply built in the buffer; a failed send fails the trade.
bool TradeSession::SendReply()
{
    if (SendFrame(g_nTransport, Data(), frame_.length) >= 0)
        return true;
    Fail();
    return false;
}

bool TradeSession::BuildC1For(const unsigned char* obuId)
{
    const auto build = g_regionProtocol.BuildC1;
    if (!build)
        return false;
    std::memcpy(g_byC1Fields, obuId, 4);
    build(g_byC1Fields, Data(), &frame_.length);
    return true;
}

Flow TradeSession::On5C()
{
    LogFrame();
    SetIdle();
    return Flow::Head;
}

Flow TradeSession::OnB0()
{
    LogFrame();
    const unsigned char rsctl = frame_.bytes[static_cast<size_t>(2 - (g_bSingleByteStx != 0 ? 1 : 0))];
    if ((rsctl >> 4) == 0x9) {
        // A power-on report: the RSU gets a fresh C0.
        BuildInitParams();
        const auto build = g_regionProtocol.BuildC0;
        if (!build)
            return Flow::Receive;
        frame_.Clear();
        build(&g_tradeParams, Data(), &frame_.length);
        TakeBootReportSample();
    } else {
        StoreInterferenceB0(Data(), frame_.length);
        StoreCommDataB0(Data(), frame_.length, keys_.b0);
        const auto step = g_regionProtocol.OnB0;
        if (!step || step(Data(), &frame_.length) < 0)
            return Flow::Receive;
    }
    return SendReply() ? Flow::Receive : Flow::Head;
}

Flow TradeSession::OnB1()
{
    LogFrame();
    SetIdle();
    if (BuildC1For(g_b2Record.bytes + B2Record::obuId))
        SendReply();
    return Flow::Head;
}

Flow TradeSession::OnB2()
{
    // A heartbeat B2 (status 80) leaves the bench free for the next B2.
    if (g_byTradeState != kTradeStateIdle && g_b2Record.bytes[B2Record::status] != 0x80)
        TradeFailed();
    LogFrame();
    TakeCommDataB2(Data(), frame_.length, keys_.b2);
    const auto parse = g_regionProtocol.ParseB2;
    if (!parse)
        return Flow::Receive;
    const int parsed = parse(&g_b2Record, Data(), frame_.length);
    const unsigned char status = g_b2Record.bytes[B2Record::status];
    if (status == 0x80) {
        SetIdle();
        return Flow::Head;
    }
    if (LengthDiffers("B2", parsed))
        return Flow::Head;
    if (status != 0)
        return Stop(g_b2Record.bytes + B2Record::obuId);
    g_liTradeStart = Clock::now();
    ++g_nTradeTotal;
    if (!BuildC1For(g_b2Record.bytes + B2Record::obuId))
        return Flow::Receive;
    if (!SendReply())
        return Flow::Head;
    g_byTradeState = kStateB2;
    return Flow::Receive;
}

Flow TradeSession::OnB3()
{
    ExpectState(kStateB2);
    LogFrame();
    TakeCommDataB3(Data(), frame_.length, keys_.b3);
    const auto parse = g_regionProtocol.ParseB3;
    if (!parse)
        return Flow::Receive;
    if (LengthDiffers("B3", parse(&g_b3Record, Data(), frame_.length)))
        return Flow::Head;
    if (g_b3Record.bytes[B3Record::status] != 0)
        return Stop(g_b3Record.bytes + B3Record::obuId);
    if (!BuildC1For(g_b3Record.bytes + B3Record::obuId))
        return Flow::Receive;
    if (!SendReply())
        return Flow::Head;
    g_byTradeState = kStateB3;
    return Flow::Receive;
}

Flow TradeSession::OnB4()
{
    ExpectState(kStateB3);
    LogFrame();
    TakeCommDataB4(Data(), frame_.length, keys_.b4);
    const auto parse = g_regionProtocol.ParseB4;
    if (!parse)
        return Flow::Receive;
    if (LengthDiffers("B4", parse(&g_b4Record, Data(), frame_.length)))
        return Flow::Head;
    if (g_b4Record.bytes[B4Record::status] != 0)
        return Stop(g_b4Record.bytes + B4Record::obuId);
    // A card type other than 00 gets no reply; the next frame is expected to
    // be a B6 or a B5.
    if (g_b4Record.bytes[B4Record::cardType] == 0) {
        switch (AnswerB4()) {
        case Reply::Sent:
            break;
        case Reply::Ended:
            return Flow::Head;
        }
    }
    TakeB4Samples();
    g_byTradeState = kStateB4;
    return Flow::Receive;
}

Reply TradeSession::AnswerB4()
{
    const bool laneMode = g_options.laneMode.checked;
    const unsigned char* obuId = g_b4Record.bytes + B4Record::obuId;
    if (laneMode) {
        if (!CheckCardOnB4(texts_)) {
            Stop(obuId);
            return Reply::Ended;
        }
    } else if (g_options.exceptionHandling.checked) {
        const auto exception = g_regionProtocol.OnB4Exception;
        if (!exception)
            return NoB4Reply(obuId);
        // The variant sends its exception frame itself.
        if (exception(Data(), frame_.length) < 0) {
            Fail();
            return Reply::Ended;
        }
        return Reply::Sent;
    }

    const auto isEntry = g_regionProtocol.IsEntryTransaction;
    if (!isEntry)
        return NoB4Reply(obuId);
    if (isEntry(&g_b4Record, &g_tradeParams) != 0) {
        const auto build = g_regionProtocol.BuildC3;
        if (!build)
            return NoB4Reply(obuId);
        build(g_byC3Fields, &g_b4Record, Data(), &frame_.length);
    } else {
        if (laneMode && !CheckBalanceForDeduction()) {
            Stop(obuId);
            return Reply::Ended;
        }
        const auto build = g_regionProtocol.BuildC6;
        if (!build)
            return NoB4Reply(obuId);
        build(g_byC6Fields, &g_b4Record, Data(), &frame_.length);
    }
    return SendReply() ? Reply::Sent : Reply::Ended;
}

Reply TradeSession::NoB4Reply(const unsigned char* obuId)
{
    // No installed variant builds this reply (湖南 or 武汉 chosen first after
    // start leave the C3 to another region): the RSU would wait for a reply
    // that never comes, so the trade stops here.
    LogText("--------------B4无应答帧，停止交易--------------\n");
    Stop(obuId);
    return Reply::Ended;
}

Flow TradeSession::OnB5()
{
    const unsigned char state = g_byTradeState;
    if (state != kStateB4 && state != kStateB6)
        TradeFailed();
    LogFrame();
    TakeCommDataB5(Data(), frame_.length, keys_.b5);

    unsigned char laneMode = 0;
    {
        std::lock_guard lock(g_tradeParamsMutex);
        laneMode = g_tradeParams.laneMode;
    }
    const bool alternative = (laneMode == 3 && g_b4Record.bytes[B4Record::tradeType] == 0x10) || laneMode == 4 ||
                             laneMode == 6;
    const auto parse = alternative ? g_regionProtocol.ParseB5Alt : g_regionProtocol.ParseB5;
    if (!parse)
        return Flow::Receive;
    if (LengthDiffers("B5", parse(&g_b5Record, Data(), frame_.length)))
        return Flow::Head;
    if (g_b5Record.bytes[B5Record::status] != 0)
        return Stop(g_b5Record.bytes + B5Record::obuId);

    auto step = g_regionProtocol.OnB5;
    if (g_options.exceptionHandling.checked && g_bExceptionVariant == 1)
        step = g_regionProtocol.OnB5Exception;
    else if (g_options.recordRead.checked)
        step = g_regionProtocol.OnB5ReadRecord;
    if (!step)
        return Flow::Receive;
    // A step that does not write the verdict must not inherit the one of an
    // earlier B5.
    next_ = 0;
    step(Data(), &frame_.length, &next_);
    // A step that built no reply (its frames went out already) leaves no
    // length: there is nothing to send.
    if (frame_.length > 0 && !SendReply())
        return Flow::Head;

    if (g_options.laneMode.checked && CheckTac() < 0) {
        LogText("--------------TAC码验证失败--------------\n");
        return Fail();
    }
    g_byTradeState = kStateB5;
    TakeB5Samples();
    if (next_ == 1) {
        EndOfTrade();
        return Flow::Head;
    }
    if (next_ == 2) {
        SetIdle();
        return Flow::Head;
    }
    // A record read or a B8 still to come: a following B7 or B8 closes it.
    return Flow::Receive;
}

Flow TradeSession::OnB6()
{
    g_byTradeState = kStateB6;
    LogFrame();
    if (B6LeftToAnotherVariant()) {
        // A region that answers no B6 needs nothing of the frame: the trade
        // goes on with its B5. Only a reply would be built from the record
        // the foreign parser fills at the wrong offsets.
        if (g_bSkipAfterB6 == 1) {
            g_byTradeState = kStateB4;
            return Flow::Receive;
        }
        return Stop(Data() + kOneStartObuId);
    }
    const auto parse = g_regionProtocol.ParseB6;
    if (!parse)
        return Flow::Receive;
    if (LengthDiffers("B6", parse(&g_b6Record, Data(), frame_.length)))
        return Flow::Head;
    if (g_bSkipAfterB6 == 1) {
        g_byTradeState = kStateB4;
        return Flow::Receive;
    }
    if (g_b6Record.bytes[B6Record::status] != 0)
        return Stop(g_b6Record.bytes + B6Record::obuId);
    const auto build = g_regionProtocol.BuildAfterB6;
    if (!build) {
        // No installed variant answers a B6 (河北 installed first): the RSU
        // would wait for a reply that never comes, so the trade stops here.
        LogText("--------------B6无应答帧，停止交易--------------\n");
        return Stop(g_b6Record.bytes + B6Record::obuId);
    }
    build(g_byC6Fields, &g_b6Record, Data(), &frame_.length);
    return SendReply() ? Flow::Receive : Flow::Head;
}

Flow TradeSession::OnB7()
{
    const bool heartbeat = g_bB7IsHeartbeat != 0;
    if (!heartbeat)
        ExpectState(kStateB5);
    LogFrame();
    const auto parse = g_regionProtocol.ParseB7;
    if (!parse)
        return Flow::Receive;
    if (LengthDiffers("B7", parse(&g_b7Record, Data(), frame_.length)))
        return Flow::Head;
    if (heartbeat) {
        SetIdle();
        return Flow::Head;
    }
    if (g_b7Record.bytes[B7Record::status] != 0)
        return Stop(g_b7Record.bytes + B7Record::obuId);
    if (!BuildC1For(g_b7Record.bytes + B7Record::obuId))
        return Flow::Receive;
    if (!SendReply())
        return Flow::Head;
    EndOfTrade();
    return Flow::Head;
}

Flow TradeSession::OnB8()
{
    ExpectState(kStateB5);
    LogFrame();
    const auto parse = g_regionProtocol.ParseB8;
    if (!parse)
        return Flow::Receive;
    if (LengthDiffers("B8", parse(&g_b8Record, Data(), frame_.length)))
        return Flow::Head;
    if (g_b8Record.bytes[B8Record::status] != 0)
        return Stop(g_b8Record.bytes + B8Record::obuId);
    EndOfTrade();
    return Flow::Head;
}

Flow TradeSession::OnB9()
{
    LogFrame();
    const auto parse = g_regionProtocol.ParseB9;
    if (!parse)
        return Flow::Receive;
    if (LengthDiffers("B9", parse(&g_b9Record, Data(), frame_.length)))
        return Flow::Head;
    return Flow::Receive;
}

Flow TradeSession::OnBB()
{
    LogFrame();
    ShowLocationResult(Data(), frame_.length);
    return Flow::Head;
}

Flow TradeSession::OnBC()
{
    LogFrame();
    ShowScanZones(Data(), frame_.length);
    return Flow::Head;
}

}  // namespace

void TradeThreadProc()
{
    TradeSession session;
    session.Run();
}
