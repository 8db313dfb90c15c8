#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/session/linkstate.h"
#include "engine/settings/optionsmodel.h"

namespace engine::session {

// What the operator chose on the panel for a connect.
struct LinkChoice {
    int transport = 0;           // 0 serial, 1 TCP
    bool tradePortChosen = true; // the trade port's radio rather than the listen port's
    std::string tradePort;       // a serial port name, or on TCP the port number's text
    std::string listenPort;      // the listen port's serial name
    std::string address;         // the RSU's TCP address
};

enum class ConnectOutcome {
    Refused,   // a message box said why; nothing changed
    Failed,    // the open failed and was logged
    Connected, // the link is open, the region installed, its thread started
};

// The interference test repeats the initialisation; the performance tests,
// which live beside the engine, say whether another one is due, take each
// C0 sent (an empty one for a handshake) and give the pause between them.
struct InitRepetition {
    std::function<bool()> due;
    std::function<void(const unsigned char* body, int length)> take;
    std::function<int()> intervalMs;
};
// Set on the window thread at start-up; empty parts mean no repetition.
void SetInitRepetition(InitRepetition repetition);

// The lane controller's side of the link, as the window's commands drive
// it: the choice of transport and port, connect and disconnect, the
// initialisation, single and cyclic trades. The window reads its panel into
// the calls and shows what comes back; the timers stay the window's. Every
// call runs on the window thread.
class BenchSession {
public:
    // The bench starts: the crypto library loaded when it is there (the
    // bench runs on without it, its TAC functions idle), the TAC record's
    // PSAM terminal number preset, the log folder made and the log files
    // named. False when the log folder cannot be made (the program ends).
    bool Start();

    // Opens the chosen link, logs the outcome and, once open, empties the
    // listen ring and applies the chosen region (its trade thread started
    // unless the listen port was opened).
    ConnectOutcome Connect(const LinkChoice& choice, engine::settings::OptionsModel& options);

    // Ends cyclic trading, sends the antenna-off frame on the trade side,
    // closes the link of transport and logs it. False when the operator
    // chose to keep the listen port open.
    bool Disconnect(int transport);

    // The port radios.
    void ChoosePort(int port) { g_nPortChoice = port; }
    int PortChoice() const { return g_nPortChoice; }
    bool Connected() const { return g_bConnected != 0; }

    // The init command for the region shown in the list: one C0 from the
    // installed variant, or the handshake of the transparent-channel
    // regions. Asks for a connect first when there is none. Gives the pause
    // after which ContinueInit must run while the interference test wants
    // more initialisations.
    std::optional<int> Init(int regionItem);
    std::optional<int> ContinueInit(int regionItem);

    // Cyclic trading on or off (the antenna frame sent either way); true
    // when it is now on, paced at CyclicPeriodMs.
    bool ToggleCyclicTrade();
    bool CyclicTrading() const { return g_bCyclicTrade != 0; }
    int CyclicPeriodMs() const;
    // Each tick of the cyclic timer asks for one more transaction.
    void CyclicTick();
    // One transaction: antenna on, and off again once the bench is idle.
    void SingleTrade();

    // The bench closes: the trade thread is joined before the links close,
    // and the pending log text is written last.
    void Close();

private:
    void SendAntennaFrame(bool on);
    std::optional<int> InitAndPace(int regionItem);
};

}  // namespace engine::session
