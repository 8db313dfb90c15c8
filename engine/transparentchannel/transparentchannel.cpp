/*
 * Runs the handshake as a chain of replies on the calling thread: the F0 goes out unasked, and
 * after that a frame is sent only in answer to a received one whose status byte is 0. Frames are
 * built and parsed through the slots of g_regionProtocol, which are called without null checks, so
 * the slot check has to come first. Field and record arrays are globals, and the power level must
 * be stored before the F0 is built from them.
 */
#include "transparentchannel.h"

#include "engine/settings/regioninstaller.h"
#include "engine/transparentchannel/transparentlink.h"
#include "protocol/regionprotocol.h"
#include "protocol/registry/variantdescriptor.h"
#include "protocol/transparentchannel/familyframes.h"
#include "protocol/transparentchannel/records.h"

namespace engine::transparentchannel {

using namespace engine::settings;
using namespace engine::trade;

namespace {

// Time-outs after which the handshake gives up: the count covers the
// whole handshake, frames that arrive do not reset it.
constexpr int kTimeoutsAllowed = 3;

constexpr unsigned char kE0 = 0xE0, kE8 = 0xE8, kE9 = 0xE9;

bool Fills(const CRegionProtocol& unit)
{
    // The handshake itself calls six of these slots; F1, E1, F2, E2 and F3 are required as well,
    // though no step here uses them.
    return unit.BuildInit && unit.ParseE0 && unit.BuildF1 && unit.ParseE1 && unit.BuildF8 && unit.ParseE8 &&
           unit.BuildF9 && unit.ParseE9 && unit.BuildF2 && unit.ParseE2 && unit.BuildF3;
}

// Builds the F9 of a step and sends it; a failed send is logged by the link
// and the handshake then ends on its time-outs.
void SendPsamStep(int step)
{
    unsigned char body[kRecvBufferSize] = {};
    int length = 0;
    g_regionProtocol.BuildF9(g_byF9Templates, step, body, &length);
    SendFamilyBody(body, length);
}

}  // namespace

bool InstalledRegionHasTransparentChannel()
{
    const VariantDescriptor* variant = InstalledVariant();
    // Both tables must be filled: the calls go through g_regionProtocol, but a slot there may have
    // been left by another variant, so the installed variant's own unit is checked too.
    return variant && Fills(variant->unit) && Fills(g_regionProtocol);
}

void StoreF0PowerLevel(unsigned char powerLevel)
{
    g_byF0Fields[kF0PowerLevel] = powerLevel;
}

int InitTransparentChannel()
{
    if (!InstalledRegionHasTransparentChannel()) {
        LogFamilyText("初始化失败：连接时安装的区域没有透传通道帧，请选择河南或安徽后重新连接");
        return kHandshakeFailed;
    }
    transparent::Put(g_byF1Fields, kF1BeaconId, {0x08, 0x00, 0x00, 0x00});
    if (const VariantDescriptor* variant = InstalledVariant(); variant->installTemplates)
        variant->installTemplates();

    unsigned char body[kRecvBufferSize] = {};
    int length = 0;
    g_regionProtocol.BuildInit(g_byF0Fields, body, &length);
    SendFamilyBody(body, length);

    // Which PSAM command the next good E9 answers: 91, 92, then 93.
    int psamCommand = 0;
    int timeouts = 0;
    RecvBuffer frame;
    for (;;) {
        switch (ReceiveFamilyFrame(frame)) {
        case Received::Stopped:
            return kHandshakeFailed;
        case Received::Nothing:
            // Silent waits 1 to 3 raise the count from 0 to 3 and listen again without resending
            // anything; the fourth finds 3 and gives up.
            if (timeouts < kTimeoutsAllowed) {
                ++timeouts;
                continue;
            }
            LogFamilyText("初始化失败");
            return kHandshakeFailed;
        case Received::Frame:
            break;
        }
        const unsigned char type = FamilyFrameType(frame);
        // Ends the handshake at once, before the frame is logged.
        if (type != kE0 && type != kE8 && type != kE9)
            return kHandshakeUnexpected;
        LogFamilyFrame(frame);
        if (type == kE0) {
            g_regionProtocol.ParseE0(g_byE0Record, frame.bytes.data(), frame.length);
            // A non-zero status gets no reply; the loop listens on, so a later good E0 can still
            // move the handshake forward.
            if (g_byE0Record[0] == 0) {
                g_regionProtocol.BuildF8(body, &length);
                SendFamilyBody(body, length);
            }
        } else if (type == kE8) {
            g_regionProtocol.ParseE8(g_byE8Record, frame.bytes.data(), frame.length);
            if (g_byE8Record[0] == 0) {
                // A good E8 restarts the PSAM sequence even midway: with psamCommand at 2, the
                // next good E9 counts as the answer to 91 again.
                psamCommand = 0;
                SendPsamStep(transparent::kStepReadTerminal);
            }
        } else {
            // Whatever step it answers, only its status is taken here.
            g_regionProtocol.ParseE9(g_byE9Record, transparent::kStepReadTerminal, frame.bytes.data(), frame.length);
            // The step is kept and its F9 is not repeated, so only another good E9 or E8 gets
            // things moving before the time-outs run out.
            if (g_byE9Record[0] != 0)
                continue;
            if (psamCommand == 0) {
                SendPsamStep(transparent::kStepSelectApplication);
                psamCommand = 1;
            } else if (psamCommand == 1) {
                SendPsamStep(transparent::kStepPsamChallenge);
                psamCommand = 2;
            } else {
                LogFamilyText("\r\n*************************初始化完成********************\r\n");
                return kHandshakeDone;
            }
        }
    }
}

}  // namespace engine::transparentchannel
