#pragma once

// The evaluators of the RSU performance tests. Each runs on the test report
// thread after it took its test's event, judges every unread sample of its
// ring (an auto-reset event merges the signals of samples stored while the
// thread was busy), writes a header once per test run, a line or block per
// sample and its summary after the last, and hands the text to its test log.
// Each returns 0.

// Transactions and their times.
int ReportTradeStabilityTest();
int ReportTradeTimeTest();
int ReportBootReportTest();
int ReportInterferenceTest();

// Serials, balance and entry time, each against its predecessor.
int ReportCpuSerialTest();
int ReportPsamSerialTest();
int ReportCardBalanceTest();
int ReportLastStationTest();

// Card and OBU data.
int ReportMacRandomTest();
int ReportIssueInfoTest();
int ReportTacTest();
int ReportPlateBindingTest();

// Key bytes of the lane frames and the air frames against their ini files.
int ReportCommDataTest();
int ReportDsrcDataTest();
