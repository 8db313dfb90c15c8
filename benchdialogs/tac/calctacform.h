#pragma once

#include <array>
#include <optional>
#include <string>

// The rules of the TAC calculator's form (dialog 134), apart from its
// window: what the five inputs hold, how they are checked and what "计算TAC"
// shows.

enum CalcTacField : int {
    kCalcAmount,
    kCalcAlgorithmId,
    kCalcTerminalNo,
    kCalcTradeSerial,
    kCalcTradeTime,
    kCalcTacFieldCount
};

struct CalcTacFieldSpec {
    int editId;
    const char* label;
    int bytes;
    const char* initialText;
    const char* lengthMessage;  // the text is not 3 × bytes − 1 characters long
    const char* formatMessage;  // the text is not blank-separated hex pairs
};

// In the order "计算TAC" checks them.
const std::array<CalcTacFieldSpec, kCalcTacFieldCount>& CalcTacFields();

using CalcTacTexts = std::array<std::string, kCalcTacFieldCount>;

// The last transaction's inputs from g_tradeTacRecord as "%2.2x" pairs. The
// record's trade type is normalised in the record first (10 and 09 read 09,
// anything else 17).
CalcTacTexts CalcTacTextsFromRecord();

// "计算TAC": checks and converts the fields in their order; the first that
// fails shows its message and nothing is computed. The algorithm id, once it
// passed, becomes the record's trade type as typed. Then the TAC of the id as
// typed (only 09 selects the single-DES chain, a typed 10 gives the
// triple-DES MAC), as "%2.2x %2.2x %2.2x %2.2x"; nothing when the key or the
// crypto library is missing (with a message).
std::optional<std::string> CalcTacText(const CalcTacTexts& texts);
