// The exception turns of the 山西 variant.

#include <cstring>

#include "protocol/kit/tradelink.h"
#include "protocol/shanxi/shanxiprotocol.h"
#include "protocol/variantflags.h"

std::atomic<unsigned char> g_byShanXiTurn{1};
std::atomic<unsigned char> g_byShanXiC6Pending{1};
std::atomic<unsigned char> g_byShanXiC7Pending{1};

namespace {

// g_nExceptionFrame: the C7 button beside "异常处理", the only choice.
constexpr int kExceptionC7 = 1;
constexpr unsigned char kFirst = 1, kSecond = 2;
constexpr unsigned char kIdle = 1, kAwaitingB5 = 2;

// The C6 and C2 go through their slots, as the trade engine's own do; the
// variant's builders stand in while the slots are empty.
template <class Slot, class Own>
Slot SlotOr(Slot slot, Own own)
{
    return slot ? slot : own;
}

}  // namespace

int CShanXiProtocol::OnB4Exception(unsigned char* buffer, int /*length*/)
{
    if (g_nExceptionFrame.load() != kExceptionC7)
        return 0;  // nothing built, nothing sent
    int built = 0;
    if (g_byShanXiTurn.load() == kFirst) {
        g_byShanXiC6Pending = kAwaitingB5;
        SlotOr(g_regionProtocol.BuildC6, &BuildC6)(g_byC6Fields, &g_b4Record, buffer, &built);
    } else {
        g_byShanXiC7Pending = kAwaitingB5;
        BuildC7(g_byC7Fields, g_byC6Fields, &g_b4Record, buffer, &built);
    }
    return kit::SendOnTradeLink(buffer, built);
}

int CShanXiProtocol::OnB5Exception(unsigned char* buffer, int* length, int* next)
{
    const bool turnOpen = g_byShanXiC6Pending.load() == kAwaitingB5 || g_byShanXiC7Pending.load() == kAwaitingB5;
    if (g_nExceptionFrame.load() != kExceptionC7 || !turnOpen) {
        // The B4 before was answered the ordinary way ("异常处理" ticked in
        // between): no exception frame is due, and the received B5 still in
        // the buffer must not go back out. The trade goes idle unanswered.
        *length = 0;
        *next = 2;
        return 0;
    }
    if (g_byShanXiC6Pending.load() == kAwaitingB5) {
        g_byShanXiTurn = kSecond;
        g_byShanXiC6Pending = kIdle;
        std::memcpy(g_byC2Fields, g_b5Record.bytes + B5Record::obuId, 4);
        SlotOr(g_regionProtocol.BuildC2, BuildC2)(g_byC2Fields, buffer, length);
        *next = 2;  // neither a success nor a failure
        return 0;
    }
    g_byShanXiTurn = kFirst;
    g_byShanXiC6Pending = kIdle;
    g_byShanXiC7Pending = kIdle;
    return OnB5(buffer, length, next);
}
