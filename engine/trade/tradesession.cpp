/*
 * Runs the trade thread's loop: pass the head, receive a frame, dispatch it by type, and let the
 * step's Flow choose between the head and another receive. The head handles antenna requests and
 * the run flag; a stop request also ends the receive wait directly. Steps build their replies in
 * the same buffer that held the received frame, so a frame is logged and read before its reply is
 * built. The trade state, the records and the protocol table are globals that outlive a session,
 * while the buffer and the card-check texts belong to one run.
 */
#include "engine/trade/tradesession.h"

#include <cstring>
#include <mutex>
#include <string>

#include "engine/trade/cardreplies.h"
#include "engine/settings/initparams.h"
#include "engine/settings/optionsmodel.h"
#include "engine/trade/replysteps.h"
#include "engine/settings/settingsspec.h"
#include "engine/trade/tradecontrol.h"
#include "engine/trade/traderesults.h"
#include "engine/trade/tradestate.h"
#include "engine/trade/tradethread.h"
#include "framelog/logmessage.h"
#include "link/linkfacade.h"
#include "protocol/records.h"
#include "protocol/regionprotocol.h"
#include "protocol/tradeobserver.h"
#include "protocol/tradeparams.h"
#include "protocol/variantflags.h"

namespace engine::trade {

using namespace engine::settings;

namespace {

CommDataKeys KeysOf(const CommDataSpec& s)
{
    // Values are matched by order alone, so they must follow the member order of CommDataKeys. A
    // braced pair is a start position with its length.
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
    // A field may fill its whole array without a terminating zero, so the search for the end is
    // bounded by the array size.
    return std::string(field, strnlen(field, size));
}

// Frame indices count two start bytes; the one-start-byte variants move
// them one byte on.
size_t At(int twoStartIndex)
{
    // The type index 3, for instance, becomes 2 when g_bSingleByteStx is set.
    return static_cast<size_t>(twoStartIndex - (g_bSingleByteStx != 0 ? 1 : 0));
}

}  // namespace

void TradeSession::Start()
{
    {
        // All five texts are copied under one lock, so they belong to the same set of parameters;
        // later changes do not reach a running session.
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
    CurrentTradeObserver().TradeThreadStarted(KeysOf(ReadCommDataSpec()));
    frame_.Clear();
    // The record is global and could still hold the card type of an earlier run.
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
            const Received received = Receive();
            if (received == Received::Stopped)
                return;
            // Silence leads back to the head, so a pending antenna request or a cleared run flag
            // is noticed after about one receive time-out even when no frames come.
            if (received == Received::Nothing)
                break;
            if (TakeControllerAnswer())
                break;
            // The flag may have been cleared during the wait; the frame is then dropped without a
            // log line or a reply.
            if (g_bTradeRun == 0)
                return;
            flow = Dispatch();
            // The frame's line, held until its reply was sent, is out
            // before the thread waits again.
            framelog::ReleaseHeldLines();
        }
    }
}

// False when the thread is to end.
bool TradeSession::PassHead()
{
    const unsigned char state = g_byTradeState;
    if ((state == kTradeStateIdle || state == kStateB5) && g_bCloseAntennaWhenIdle != 0) {
        // A stop during this pause leaves the request set, because it is cleared only after the
        // send; the next thread then carries it out.
        if (!TradePause(kAntennaOffPauseMs))
            return false;
        SendFrame(g_nTransport, kAntennaOffFrame, sizeof kAntennaOffFrame);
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
                step_.LogText("发送打开天线指令\n");
        }
    }
    return true;
}

unsigned char TradeSession::Type() const
{
    return frame_.bytes[At(kTypeAt)];
}

Flow TradeSession::Dispatch()
{
    switch (Type()) {
    case kFrame5C:
        return On5C();
    case kFrameB0:
        return OnB0();
    case kFrameB1:
        return OnB1();
    case kFrameB4:
        return OnB4(step_, texts_);
    case kFrameB5:
        return OnB5(step_);
    case kFrameB6:
        return OnB6(step_);
    case kFrameBB:
        return OnBB();
    case kFrameBC:
        return OnBC();
    default:
        // A type found in neither the cases nor the reply steps is only logged; the trade state
        // stays as it is.
        if (const ReplyStep* step = FindReplyStep(Type()))
            return OnReplyStep(step_, *step);
        step_.LogFrame();
        return Flow::Receive;
    }
}

Flow TradeSession::On5C()
{
    step_.LogFrame();
    step_.SetIdle();
    return Flow::Head;
}

Flow TradeSession::OnB0()
{
    step_.LogFrame();
    // An RSCTL of 0x93, for example, has the high nibble 9 and counts as a power-on report.
    if ((frame_.bytes[At(kRsctlAt)] >> 4) == kRsctlPowerOn) {
        // A power-on report: the RSU gets a fresh C0.
        BuildInitParams();
        const auto build = g_regionProtocol.BuildC0;
        if (!build)
            return Flow::Receive;
        frame_.Clear();
        build(&g_tradeParams, Data(), &frame_.length);
        CurrentTradeObserver().PowerOnReported();
    } else {
        CurrentTradeObserver().B0Taken(Data(), frame_.length);
        const auto step = g_regionProtocol.OnB0;
        // The slot works in place: it reads the B0 from the buffer and leaves the reply there with
        // its new length. A negative result means that nothing is sent.
        if (!step || step(Data(), &frame_.length) < 0)
            return Flow::Receive;
    }
    // A failed send has already failed the trade and set the state to idle, so the thread goes
    // back to the head.
    return step_.SendReply() ? Flow::Receive : Flow::Head;
}

Flow TradeSession::OnB1()
{
    step_.LogFrame();
    step_.SetIdle();
    // The OBU comes from the stored B2 record, not from this frame. Without a C1 builder nothing
    // is sent, but the state is idle all the same.
    if (step_.BuildC1For(g_b2Record.bytes + B2Record::obuId))
        step_.SendReply();
    return Flow::Head;
}

Flow TradeSession::OnBB()
{
    step_.LogFrame();
    // Location and scan-zone frames get no reply and leave the trade state alone, so they may
    // arrive in the middle of a transaction.
    ShowLocationResult(Data(), frame_.length);
    return Flow::Head;
}

Flow TradeSession::OnBC()
{
    step_.LogFrame();
    ShowScanZones(Data(), frame_.length);
    return Flow::Head;
}

void TradeThreadProc()
{
    TradeSession session;
    session.Run();
}

}  // namespace engine::trade
