#pragma once

#include <cstdint>
#include <functional>

namespace framelog {

// What a stop on the way out ends: every thread first, then the links, so
// that no thread is left reading a link that is gone.
enum class EndStage { Threads, Links };

// A part that runs a thread or holds a link open says here how to stop it
// when the program ends, for as long as it may run. A stop wakes and joins
// what it stops, and does nothing for the thread that is ending the program.
class EndStop {
public:
    EndStop(EndStage stage, std::function<void()> stop);
    ~EndStop();
    EndStop(const EndStop&) = delete;
    EndStop& operator=(const EndStop&) = delete;

private:
    uint64_t id_;
};

// The same for a part that lives for the whole process.
void AddEndStop(EndStage stage, std::function<void()> stop);

// Ends the program, from any thread: writes what the frame log and the log
// files still hold, runs every stop (the threads', then the links'), writes
// what the stopping threads logged, and ends the process with exitCode; no
// static destructor runs. A call while another one ends the program returns
// at once: that one may be joining the caller's thread. A test's hook takes
// the place of the process's end, and may return.
void EndProgram(int exitCode);
void SetEndProgramHook(std::function<void(int exitCode)> hook);

}  // namespace framelog
