#pragma once

#include <atomic>

#include "platform/clock.h"

// What a log line shows: a frame the bench sent, a frame it received, or a
// text. Any other value is shown as a received frame.
enum LogLineKind : int {
    kLogSent = 1,
    kLogReceived = 2,
    kLogText = 3,
};

// One entry of the frame log as its caller hands it over. data and text are
// borrowed for the call only.
struct LogRecord {
    int kind = kLogText;
    int length = 0;                      // bytes at data, 0 for a text line
    const unsigned char* data = nullptr; // frame bytes, null for a text line
    const char* text = nullptr;          // UTF-8, kind 3 only
};

// Non-zero: a received-frame line starts with the moment of logging before
// the frame's arrival stamp. The settings write it at every connect.
extern std::atomic<int> g_bReadTimeFlag;

// Puts a frame or a text line into the frame log, from any thread. The line
// (and the brief decode of a received B2, B5 or B6) is formatted and queued
// for the window and the pending log text before the call returns; it never
// waits for the window.
void LogMessage(const char* text, const unsigned char* data, int length, int kind);

namespace framelog {

// The receiving side calls this on the thread that took a frame, with the
// moment the frame's last byte arrived: the thread's next received-frame
// lines carry that stamp until it takes another frame. A thread that has not
// noted an arrival gets the moment of logging instead.
void NoteFrameArrival(platform::WallClock::time_point arrival);

// Formats and queues one record, as LogMessage does.
void ShowLogLine(const LogRecord& record);

// Logs a frame line of the calling thread later, with the stamps of now: a
// thread answering a frame holds the frame's line and its reply's until the
// reply is on the wire, so that formatting them does not delay the reply.
// Held lines go out in their place, before anything else the thread logs or
// asks of the log files, or at ReleaseHeldLines; a thread must release them
// before it waits.
void HoldLogLine(const unsigned char* data, int length, int kind);
void ReleaseHeldLines();

// Releases the calling thread's held lines at the end of a scope.
class HeldLinesRelease {
public:
    HeldLinesRelease() = default;
    ~HeldLinesRelease() { ReleaseHeldLines(); }
    HeldLinesRelease(const HeldLinesRelease&) = delete;
    HeldLinesRelease& operator=(const HeldLinesRelease&) = delete;
};

}  // namespace framelog
