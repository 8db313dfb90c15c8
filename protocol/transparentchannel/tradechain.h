#pragma once

#include <span>

// The order of a transparent-channel trade's commands: the one that opens it
// after an accepted E1, the one that follows each good answer, and where the
// MAC2 check falls. The family shares one chain; a variant that differs
// replaces the rows it sends otherwise.
namespace transparent {

// F2 commands go to the OBU, F9 commands to the PSAM.
enum class Channel { Obu, Psam };

// A command and the trade state that waits for its answer.
struct Command {
    Channel channel;
    int step;
    unsigned char state;
};
constexpr Command F2(int step) { return {Channel::Obu, step, static_cast<unsigned char>(step)}; }
constexpr Command F9(int step) { return {Channel::Psam, step, static_cast<unsigned char>(step)}; }

// The trade state while the family's opening PSAM challenge (step 93) is
// under way.
inline constexpr unsigned char kStatePsamChallenge = 11;

// The command that follows a good answer (0xE2 or 0xE9) in a state.
struct NextStep {
    unsigned char answer;
    unsigned char state;
    Command command;
};

struct TradeChain {
    Command opening;
    // Looked at before the family's rows.
    std::span<const NextStep> replaced;
    // true: the MAC2 check follows the purchase and SetMMI follows it, so the
    // release ends the trade. false: SetMMI follows the purchase, and the
    // MAC2 check after the release ends the trade.
    bool mac2CheckBeforeSetMmi;
};

extern const TradeChain kFamilyTradeChain;

// nullptr when no command follows the answer in that state.
const Command* NextCommand(const TradeChain& chain, unsigned char answer, unsigned char state);

}  // namespace transparent
