#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "framelog/logfiles.h"
#include "perftest/perftestconfig.h"
#include "perftest/samplestores.h"

// printf into a new string.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// count bytes, each in the print form (one byte's conversion, with any
// separator after it: "%.2x ", "%02X").
std::string HexBytes(const unsigned char* bytes, size_t count, const char* form);

// One evaluator run's text for its test log. A test run begins when the
// evaluator takes its header flag (the test dialog's reset sets it); the
// evaluator then also forgets how many samples it judged and whether it wrote
// its summary, which it keeps per test.
class TestLog {
public:
    TestLog(LogFileKind kind, perftest::TestFlagIndex flag) : kind_(kind), flag_(flag) {}

    // True once when the header is due: the flag is cleared and a new run
    // begins. The title line is appended; the caller adds the rest.
    bool TakeHeader(const char* title);

    void Append(std::string_view text) { text_ += text; }
    void AppendF(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Samples judged in this run: 0 before the first.
    int Evaluated() const;
    void CountEvaluated();

    // Appends the PASS or FAIL text and raises the pass counter on a pass.
    void Judge(bool pass, const char* passText, const char* failText, perftest::TestPassCounter counter);

    // The summary is written once per run: by the evaluation that found the
    // done flag set before it read the ring (so the last sample was already
    // stored) and left nothing unread. Marks it written when due.
    bool SummaryDue(bool doneBeforeReading, bool drained);
    // The usual summary, "%s 实际测试次数：%d，PASS：%d，FAIL：%d" between the
    // texts given, appended and kept in the test's summary slot.
    void AppendCountSummary(perftest::TestSummarySlot slot, int taken, perftest::TestPassCounter counter,
                            std::string_view before = {}, std::string_view after = {});

    // Hands the text to the log files as the test's kind.
    void Post() const;

    const std::string& Text() const { return text_; }

private:
    const LogFileKind kind_;
    const perftest::TestFlagIndex flag_;
    std::string text_;
};

// The done flag as the evaluation starts.
bool DoneFlag(perftest::TestFlagIndex flag);
