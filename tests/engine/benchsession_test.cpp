#include "engine/session/benchsession.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/settings/settings.h"
#include "link/seriallink.h"
#include "link/socketcommon.h"
#include "tradefixture.h"

using namespace engine::settings;
using namespace engine::session;

namespace tradetest {
namespace {

// The link commands' state as the program starts, the listen port closed.
void ResetSession()
{
    if (rsulink::SerialIsOpen(rsulink::ListenPort))
        rsulink::SerialClose(rsulink::ListenPort);
    g_nPortChoice = rsulink::TradePort;
    g_bConnected = 0;
    g_bTradePortOpen = 0;
    g_bListenPortOpen = 0;
    g_bCyclicTrade = 0;
    SetInitRepetition({});
}

// The bench's commands against a simulated RSU, over the link of the
// parameter, as the window drives them.
class SessionTest : public TradeOverEachLink {
protected:
    void SetUp() override
    {
        TradeOverEachLink::SetUp();
        ResetSession();
    }

    void TearDown() override
    {
        ResetSession();
        TradeOverEachLink::TearDown();
    }

    // The panel as the operator fills it for the simulated RSU.
    LinkChoice Choice() const
    {
        LinkChoice choice;
        if (transport_ == Transport::Tcp) {
            choice.transport = 1;
            choice.address = "127.0.0.1";
            choice.tradePort = std::to_string(rsu_->Port());
        } else {
            choice.tradePort = rsu_->DevicePath();
        }
        return choice;
    }

    void ConnectThroughSession()
    {
        rsu_ = transport_ == Transport::Tcp ? SimulatedRsu::Tcp() : SimulatedRsu::Serial();
        ASSERT_EQ(session.Connect(Choice(), g_options), ConnectOutcome::Connected);
        ASSERT_TRUE(rsu_->WaitConnected(kPatienceMs));
        ASSERT_TRUE(WaitForLineAfter(0, "交易端口连接成功！"));
        ASSERT_EQ(RunningTradeThreads(), 1);
    }

    Bytes NextBody()
    {
        const auto frame = rsu_->NextFrame(kPatienceMs);
        return frame ? frame->body : Bytes{};
    }

    BenchSession session;
};

TEST_P(SessionTest, ConnectsInitialisesTradesAndDisconnects)
{
    ConnectThroughSession();
    EXPECT_TRUE(session.Connected());

    EXPECT_EQ(session.Init(0), std::nullopt);
    EXPECT_EQ(NextBody().at(0), 0xC0);

    // The antenna goes off at the thread's first idle pass, which may come
    // before the B2 or after the trade.
    const size_t beforeTrade = Lines().size();
    session.SingleTrade();
    EXPECT_EQ(NextBody(), (Bytes{0x4C, 0x01}));
    RunTrade(0xC3);
    ASSERT_TRUE(WaitForLineAfter(0, "交易总次数1,成功总次数1"));
    EXPECT_TRUE(WaitForLineAfter(beforeTrade, HexText({0x4C, 0x00})));
    FramesUntilQuiet();

    EXPECT_TRUE(session.ToggleCyclicTrade());
    EXPECT_TRUE(session.CyclicTrading());
    EXPECT_EQ(NextBody(), (Bytes{0x4C, 0x01}));
    session.CyclicTick();
    RunTrade(0xC3);
    ASSERT_TRUE(WaitForLineAfter(0, "交易总次数2,成功总次数2"));
    EXPECT_FALSE(session.ToggleCyclicTrade());
    EXPECT_EQ(NextBody(), (Bytes{0x4C, 0x00}));

    EXPECT_TRUE(session.Disconnect(g_nTransport));
    EXPECT_EQ(NextBody(), (Bytes{0x4C, 0x00}));
    if (transport_ == Transport::Tcp)
        EXPECT_TRUE(rsu_->WaitDisconnected(kPatienceMs));
    else
        EXPECT_FALSE(rsulink::SerialIsOpen(rsulink::TradePort));
    EXPECT_TRUE(WaitForLineAfter(0, "交易端口断开连接！"));
    EXPECT_EQ(RunningTradeThreads(), 0);
    EXPECT_FALSE(session.Connected());
    EXPECT_EQ(g_bTradePortOpen, 0);
    EXPECT_EQ(session.Init(0), std::nullopt);
    EXPECT_TRUE(WaitForLineAfter(0, "请先进行通信连接！"));
    EXPECT_TRUE(messages_.texts().empty());
}

// A second connect of an open serial port is refused; on TCP it replaces
// the link, its trade thread joined first.
TEST_P(SessionTest, ASecondConnectOfTheOpenLink)
{
    ConnectThroughSession();
    if (transport_ == Transport::Serial) {
        EXPECT_EQ(session.Connect(Choice(), g_options), ConnectOutcome::Refused);
        EXPECT_EQ(messages_.texts(), (std::vector<std::string>{"交易端口已打开！"}));
    } else {
        EXPECT_EQ(session.Connect(Choice(), g_options), ConnectOutcome::Connected);
        EXPECT_TRUE(Eventually([&] { return rsu_->Connections() == 2; }));
        EXPECT_TRUE(Eventually([&] { return std::ranges::count_if(Lines(), [](const std::string& line) { return line.find("交易端口连接成功！") != std::string::npos; }) == 2; }));
    }
    EXPECT_EQ(RunningTradeThreads(), 1);
    EXPECT_TRUE(Exchange(B2Body(), 0xC1));
}

TEST_P(SessionTest, AFailedOpenIsLoggedAndLeavesTheBenchUnconnected)
{
    rsu_ = transport_ == Transport::Tcp ? SimulatedRsu::Tcp() : SimulatedRsu::Serial();
    LinkChoice choice = Choice();
    choice.tradePort = transport_ == Transport::Tcp ? "1" : "/nonexistent/tty";
    EXPECT_EQ(session.Connect(choice, g_options), ConnectOutcome::Failed);
    EXPECT_TRUE(WaitForLineAfter(0, "交易端口连接失败！"));
    EXPECT_FALSE(session.Connected());
    EXPECT_EQ(RunningTradeThreads(), 0);
    EXPECT_TRUE(messages_.texts().empty());
}

INSTANTIATE_TEST_SUITE_P(Links, SessionTest, ::testing::Values(Transport::Serial, Transport::Tcp), TransportName);

template <Transport OverLink>
class SessionOn : public TradeTest {
protected:
    SessionOn() : TradeTest(OverLink) {}
    void SetUp() override
    {
        TradeTest::SetUp();
        ResetSession();
    }

    void TearDown() override
    {
        ResetSession();
        TradeTest::TearDown();
    }

    void Connect()
    {
        LinkChoice choice;
        if (OverLink == Transport::Tcp) {
            rsu_ = SimulatedRsu::Tcp();
            choice.transport = 1;
            choice.address = "127.0.0.1";
            choice.tradePort = std::to_string(rsu_->Port());
        } else {
            rsu_ = SimulatedRsu::Serial();
            choice.tradePort = rsu_->DevicePath();
        }
        ASSERT_EQ(session.Connect(choice, g_options), ConnectOutcome::Connected);
        ASSERT_TRUE(rsu_->WaitConnected(kPatienceMs));
    }

    BenchSession session;
};
using SessionOnTcp = SessionOn<Transport::Tcp>;
// The listen port is a serial port: it opens beside a serial trade port.
using SessionOnPty = SessionOn<Transport::Serial>;

TEST_F(SessionOnTcp, APortTextThatIsNoPortNumberIsRefused)
{
    for (const char* text : {"", "95a7", "0", "65536", "123456789012", " 80", "-1"}) {
        const size_t before = messages_.texts().size();
        LinkChoice choice;
        choice.transport = 1;
        choice.address = "127.0.0.1";
        choice.tradePort = text;
        EXPECT_EQ(session.Connect(choice, g_options), ConnectOutcome::Refused) << '"' << text << '"';
        ASSERT_EQ(messages_.texts().size(), before + 1) << '"' << text << '"';
        EXPECT_EQ(messages_.texts().back(), "请输入一个正整数");
    }
    // Nothing else happened.
    EXPECT_FALSE(std::ranges::any_of(Lines(), [](const std::string& line) { return line.find("端口连接") != std::string::npos; }));
    EXPECT_EQ(RunningTradeThreads(), 0);
}

// A loopback listener that never accepts, its queue filled by connects of
// its own: a further connect gets no answer, as from an RSU that is there
// but does not take the call.
class SilentListener {
public:
    SilentListener()
    {
        listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener_, 0) != 0 ||
            getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return;
        port_ = ntohs(address.sin_port);
        // Linux takes one or two more than the backlog; the first connect
        // left waiting shows that the queue is full.
        for (int i = 0; i < kMostFillers; ++i) {
            const int filler = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            fillers_.push_back(filler);
            if (connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
                continue;
            pollfd pending{filler, POLLOUT, 0};
            if (errno == EINPROGRESS && poll(&pending, 1, kAnsweredWithinMs) == 0) {
                full_ = true;
                return;
            }
        }
    }
    ~SilentListener()
    {
        for (int fd : fillers_)
            close(fd);
        close(listener_);
    }
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

    bool Full() const { return full_; }
    int Port() const { return port_; }

private:
    static constexpr int kMostFillers = 16;
    // Loopback answers a connect at once when there is room.
    static constexpr int kAnsweredWithinMs = 200;
    int listener_ = -1;
    int port_ = 0;
    bool full_ = false;
    std::vector<int> fillers_;
};

// The window waits for a connect: one that gets no answer fails after
// seconds, as any failed connect does, instead of after the system's
// minutes of retries.
TEST_F(SessionOnTcp, AConnectThatGetsNoAnswerFailsAfterSeconds)
{
    const SilentListener silent;
    ASSERT_TRUE(silent.Full());
    LinkChoice choice;
    choice.transport = 1;
    choice.address = "127.0.0.1";
    choice.tradePort = std::to_string(silent.Port());

    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(session.Connect(choice, g_options), ConnectOutcome::Failed);
    // Only a guard against the system's own retries, which last minutes.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    EXPECT_TRUE(WaitForLineAfter(0, "交易端口连接失败！"));
    EXPECT_FALSE(session.Connected());
    EXPECT_EQ(RunningTradeThreads(), 0);
}

// The listen port opens beside the trade link and leaves its thread alone;
// closing it asks first, and a "no" keeps it open.
TEST_F(SessionOnPty, TheListenPortOpensAndClosesBesideTheTradeLink)
{
    Connect();
    const auto listenDevice = SimulatedRsu::Serial();
    LinkChoice listen;
    listen.tradePortChosen = false;
    listen.listenPort = listenDevice->DevicePath();
    ASSERT_EQ(session.Connect(listen, g_options), ConnectOutcome::Connected);
    EXPECT_TRUE(WaitForLineAfter(0, "监听端口连接成功！"));
    EXPECT_EQ(g_bListenPortOpen, 1);
    EXPECT_EQ(RunningTradeThreads(), 1);
    EXPECT_EQ(session.Connect(listen, g_options), ConnectOutcome::Refused);
    EXPECT_EQ(messages_.texts(), (std::vector<std::string>{"监听端口已打开！"}));

    {
        testsupport::MessageRecorder no(platform::MessageResult::No);
        EXPECT_FALSE(session.Disconnect(0));
        EXPECT_EQ(no.texts(), (std::vector<std::string>{"是否要关闭监听端口？"}));
        EXPECT_TRUE(rsulink::SerialIsOpen(rsulink::ListenPort));
    }
    {
        testsupport::MessageRecorder yes(platform::MessageResult::Yes);
        EXPECT_TRUE(session.Disconnect(0));
    }
    EXPECT_TRUE(WaitForLineAfter(0, "监听端口断开连接！"));
    EXPECT_FALSE(rsulink::SerialIsOpen(rsulink::ListenPort));
    EXPECT_EQ(g_bListenPortOpen, 0);
    // The trade link lives on and still trades.
    EXPECT_TRUE(session.Connected());
    EXPECT_EQ(RunningTradeThreads(), 1);
    EXPECT_TRUE(Exchange(B2Body(), 0xC1));
}

// The interference test asks for more initialisations: each C0 is handed
// over, with the test's pause before the next, until it wants no more.
TEST_F(SessionOnTcp, TheInitialisationRepeatsWhileTheTestWantsMore)
{
    std::vector<int> taken;
    InitRepetition repetition;
    repetition.due = [&] { return taken.size() < 3; };
    repetition.take = [&](const unsigned char* body, int length) {
        taken.push_back(length > 0 ? body[0] : -1);
    };
    repetition.intervalMs = [] { return 250; };
    SetInitRepetition(repetition);
    Connect();

    std::optional<int> pause = session.Init(0);
    while (pause) {
        EXPECT_EQ(*pause, 250);
        pause = session.ContinueInit(0);
    }
    EXPECT_EQ(taken, (std::vector<int>{0xC0, 0xC0, 0xC0}));
    EXPECT_EQ(FramesUntilQuiet().size(), 3u);
}

TEST_F(SessionOnTcp, ClosingJoinsTheTradeThreadAndClosesTheLink)
{
    Connect();
    session.Close();
    EXPECT_EQ(RunningTradeThreads(), 0);
    EXPECT_FALSE(rsulink::NetIsConnected());
    EXPECT_TRUE(rsu_->WaitDisconnected(kPatienceMs));
}

}  // namespace
}  // namespace tradetest
