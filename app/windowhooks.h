#pragma once

#include <functional>

class QWidget;

// What the main window calls of parts that sit beside or above it and are
// filled in at start-up by their owners (tests fill their own). An empty
// hook does nothing.
struct BenchWindowHooks {
    // The performance tests' report thread: started once by the window's
    // initialisation, stopped when the window closes.
    std::function<void()> startTestReportThread;
    std::function<void()> stopTestReportThread;

    // Modal dialogs: the TAC calculator (134) and the RSU performance tests
    // (136).
    std::function<void(QWidget* parent)> runCalcTacDialog;
    std::function<void(QWidget* parent)> runPerfTestDialog;
    // Button 1058 "生成测试日志": the test-log summary.
    std::function<void()> makeTestLog;
};

// Set on the window thread, before the window is built.
void SetBenchWindowHooks(BenchWindowHooks hooks);
const BenchWindowHooks& WindowHooks();
