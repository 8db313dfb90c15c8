#pragma once

#include <atomic>

#include "platform/event.h"

namespace perftest {

// The fifteen auto-reset test events, in the order of g_hTestEvents. A sample
// writer signals its test's event once per sample; the report thread takes
// it. "CommData" is never signalled nor taken.
enum TestEvent : int {
    kEventTradeStab,
    kEventTTimeCount,
    kEventReptUpload,
    kEventICCPayserial,
    kEventPSAMTransSerial,
    kEventCardBalance,
    kEventLastStation,
    kEventIssUserInfo,
    kEventRndRSU,
    kEventTAC,
    kEventLisenceBand,
    kEventCommData,
    kEventDistTest,
    kEventCommDTest,
    kEventDsrcDTest,
    kTestEventCount,
};

extern const char* const kTestEventNames[kTestEventCount];

// Auto-reset, non-signalled from the start; they live as long as the program.
extern platform::Event g_hTestEvents[kTestEventCount];

void SignalTestEvent(TestEvent event);

// An auto-reset event that does not exist until the test dialog creates it:
// until then a signal goes nowhere and a wait fails at once, as with a null
// handle. Creating it again finds the same event in the state it has, as
// creating a named event that exists does.
class NamedEvent {
public:
    explicit NamedEvent(const char* name) : name_(name) {}
    NamedEvent(const NamedEvent&) = delete;
    NamedEvent& operator=(const NamedEvent&) = delete;

    const char* Name() const { return name_; }
    void Create() { created_.store(true); }
    bool IsCreated() const { return created_.load(); }

    void Set()
    {
        if (IsCreated())
            event_.Set();
    }
    void Reset()
    {
        if (IsCreated())
            event_.Reset();
    }
    bool Wait(int timeoutMs) { return IsCreated() && event_.Wait(timeoutMs); }

private:
    const char* name_;
    // The event object exists from the start and is never destroyed, so a
    // trade thread that saw the flag set can never touch a dead event.
    std::atomic<bool> created_{false};
    platform::Event event_;
};

// Signalled by the trade thread on the controller answers 41 E2 and 42 8F.
extern NamedEvent g_hCtrlModeEvent;
extern NamedEvent g_hMac2ConfEvent;

}  // namespace perftest
