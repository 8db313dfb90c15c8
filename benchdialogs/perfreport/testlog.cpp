/*
 * Collects the text of one evaluator call and writes it in a single Post, while state that must
 * outlive the call is kept in g_runs per test flag. TakeHeader resets that state, so it comes
 * before the evaluating calls. Judge raises the pass counters that AppendCountSummary later reads,
 * and the summary also goes to g_szTestSummary.
 */
#include "testlog.h"

#include <array>
#include <atomic>
#include <cstdarg>
#include <cstdio>

#include "platform/clock.h"

using namespace perftest;

namespace {

// The first vsnprintf only measures. It runs on a copy because a va_list cannot be reused once
// consumed.
std::string VFormat(const char* format, va_list args)
{
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0)
        return {};
    // One extra character for the terminator, dropped again below.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<size_t>(length));
    return text;
}

// What an evaluator keeps over one test run besides the shared rings. Only
// the report thread touches it; atomics because the test dialog's reset and
// the tests may look from another thread.
struct EvaluatorRun {
    std::atomic<int> evaluated{0};
    std::atomic<bool> summaryWritten{false};
};

std::array<EvaluatorRun, kTestFlagCount> g_runs;

}  // namespace

std::string Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = VFormat(format, args);
    va_end(args);
    return text;
}

std::string HexBytes(const unsigned char* bytes, size_t count, const char* form)
{
    std::string text;
    // Holds seven characters and the terminator per byte; "%.2x " needs three.
    char one[8];
    for (size_t i = 0; i < count; ++i) {
        std::snprintf(one, sizeof one, form, bytes[i]);
        text += one;
    }
    return text;
}

bool DoneFlag(TestFlagIndex flag)
{
    // The bound is tested first, so a flag without a done slot yields false and never indexes the
    // array.
    return flag < kTestDoneFlagCount && g_bTestDone[flag].load() != 0;
}

bool TestLog::TakeHeader(const char* title)
{
    // Reads and clears in one step, so each raised flag yields one header.
    if (g_bTestHeader[flag_].exchange(0) == 0)
        return false;
    g_runs[flag_].evaluated.store(0);
    g_runs[flag_].summaryWritten.store(false);
    text_ += title;
    return true;
}

void TestLog::AppendF(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    text_ += VFormat(format, args);
    va_end(args);
}

int TestLog::Evaluated() const
{
    return g_runs[flag_].evaluated.load();
}

void TestLog::CountEvaluated()
{
    ++g_runs[flag_].evaluated;
}

void TestLog::Judge(bool pass, const char* passText, const char* failText, TestPassCounter counter)
{
    text_ += pass ? passText : failText;
    if (pass)
        ++g_testPassCounts[counter];
}

bool TestLog::SummaryDue(bool doneBeforeReading, bool drained)
{
    if (!doneBeforeReading || !drained)
        return false;
    // Reached only when the summary is due, so earlier calls do not use it up.
    return !g_runs[flag_].summaryWritten.exchange(true);
}

void TestLog::AppendCountSummary(TestSummarySlot slot, int taken, TestPassCounter counter, std::string_view before,
                                 std::string_view after)
{
    const int passed = g_testPassCounts[counter].load();
    std::string line(before);
    // Failures are derived: 10 taken and 8 passed gives 2.
    line += Format("%s 实际测试次数：%d，PASS：%d，FAIL：%d", TimestampPrefix().c_str(), taken, passed, taken - passed);
    line += after;
    text_ += line;
    g_szTestSummary.Set(slot, line);
}

void TestLog::Post() const
{
    framelog::WriteLogFile(kind_, text_);
}
