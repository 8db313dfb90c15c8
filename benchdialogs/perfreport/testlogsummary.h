#pragma once

#include <string>

// The test-log summary of button 1058 "生成测试日志": the heading and one
// section per finished (or empty) test summary, in a fixed order. The
// air-data test's summary is not part of it.
std::string TestLogSummaryText();

// Appends the summary to the summary log and tells the operator.
void MakeTestLog();
