#pragma once

#include <string>
#include <string_view>

// What a log-file write does besides writing the pending log text to the
// main log: 0 drops the pending text instead; 2 also writes it to the error
// log; 3 to 16 also write their own text to their test log.
enum LogFileKind : int {
    kLogFileDrop = 0,
    kLogFileTradeEnd = 1,
    kLogFileError = 2,
    kLogFileFunctest = 3,
    kLogFileTradeTC = 4,
    kLogFileICC = 5,
    kLogFilePSAM = 6,
    kLogFile8BRnd = 7,
    kLogFileF0002 = 8,
    kLogFileF0019 = 9,
    kLogFileRept = 10,
    kLogFileTAC = 11,
    kLogFileF0015 = 12,
    kLogFileComLimit = 13,
    kLogFileSummary = 14,
    kLogFileCommData = 15,
    kLogFileDsrcData = 16,
};

namespace framelog {

// Creates the folder "log" and names the log files after the current local
// time. When the folder can neither be found nor made it shows the message
// and ends the program (programend.h); false then (the end hook of a test
// returns).
bool InitLogFiles();

// Adds one ready line (with its "\n") to the pending log text.
void AppendPendingLog(std::string_view line);

// Handles one log-file request of the given kind; text is the test log's
// text for kinds 3 to 16. Every line logged before the call is in the
// pending text it takes. The files are written by the log writer thread, in
// the order of the requests, each append committed to disk; the caller
// does not wait for them. A file that cannot be written is reported once
// per path as the line "写日志文件失败：<path>".
void WriteLogFile(int kind, std::string_view text = {});

// Returns once every file write requested before the call is done.
void FlushLogFiles();

// The window is closing: a non-empty pending text goes to the main log, and
// every write requested so far is done before the call returns (the writer
// thread is joined; a later request starts it again).
void CloseLog();

// The main log's current path, ".//log// yyyy-mm-dd hh：mm：ss.txt".
std::string MainLogPath();
// The test log of kind 3 to 16; empty for other kinds.
std::string TestLogPath(int kind);

// Back to the start-up state once the queued writes are done: empty queue
// and pending text, no paths, count 0, no hooks (the end hook neither),
// nothing reported. For tests.
void ResetLogState();

}  // namespace framelog
