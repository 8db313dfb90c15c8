#include "mac2mode.h"

#include <array>
#include <optional>

#include "link/linkfacade.h"
#include "perftest/perftestconfig.h"
#include "perftest/testevents.h"

using namespace perftest;

namespace {

// Controller test commands, frame bodies with the type byte first.
constexpr std::array<unsigned char, 3> kEnterTestMode = {0x31, 0xE2, 0x21};
constexpr std::array<unsigned char, 3> kLeaveTestMode = {0x31, 0xE2, 0x20};
// 32 8F 01 01 00, the mode, then 28 zero bytes.
constexpr size_t kMac2CommandLength = 34;
constexpr size_t kMac2ChoiceAt = 5;

// Sends a command and waits for its answer: empty when it came, otherwise
// what ends the sequence.
template <size_t N>
std::optional<Mac2Outcome> Command(int transport, const std::array<unsigned char, N>& body, NamedEvent& answer,
                                   Mac2Outcome noAnswer, int timeoutMs)
{
    // An answer that came too late for an earlier command would otherwise
    // stand for this one's.
    answer.Reset();
    if (SendFrame(transport, body.data(), static_cast<int>(body.size())) != 0)
        return Mac2Outcome::SendFailed;
    if (!answer.Wait(timeoutMs))
        return noAnswer;
    return std::nullopt;
}

}  // namespace

Mac2Outcome SetMac2Mode(int transport, int choice, int timeoutMs)
{
    if (auto end = Command(transport, kEnterTestMode, g_hCtrlModeEvent, Mac2Outcome::NoTestMode, timeoutMs))
        return *end;
    std::array<unsigned char, kMac2CommandLength> mac2 = {0x32, 0x8F, 0x01, 0x01, 0x00};
    mac2[kMac2ChoiceAt] = static_cast<unsigned char>(choice);
    if (auto end = Command(transport, mac2, g_hMac2ConfEvent, Mac2Outcome::NoMac2Answer, timeoutMs))
        return *end;
    g_perfTestConfig.nMac2Check.store(choice);
    if (auto end = Command(transport, kLeaveTestMode, g_hCtrlModeEvent, Mac2Outcome::NoLeaveAnswer, timeoutMs))
        return *end;
    return Mac2Outcome::Set;
}

std::string_view Mac2OutcomeMessage(Mac2Outcome outcome)
{
    switch (outcome) {
    case Mac2Outcome::NoTestMode:
        return "配置控制器测试模式失败";
    case Mac2Outcome::NoMac2Answer:
        return "校验MAC2配置失败";
    case Mac2Outcome::NoLeaveAnswer:
        return "配置控制器进入非测试模式失败";
    case Mac2Outcome::Set:
    case Mac2Outcome::SendFailed:
        break;
    }
    return {};
}
