// Lines the frame log takes per second while a window drains it.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "framelog/logdisplay.h"
#include "framelog/logfiles.h"
#include "framelog/logmessage.h"

namespace {

// Stands in for the window: drains the queue and drops the pending text, as
// a trade end without "保存全部日志" does, so neither grows without bound.
class Window {
public:
    Window()
        : thread_([this] {
              while (!stop_.load()) {
                  framelog::TakeDisplayLines();
                  framelog::WriteLogFile(kLogFileDrop);
                  std::this_thread::sleep_for(std::chrono::milliseconds(10));
              }
          })
    {
    }
    ~Window()
    {
        stop_ = true;
        thread_.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

Window* g_window = nullptr;

// A 42-byte B5, the longest frame of an ordinary trade.
const unsigned char kFrame[42] = {0xFF, 0xFF, 0x18, 0xB5, 0x01, 0x02, 0x03, 0x04, 0x00};

void BM_LogMessage(benchmark::State& state)
{
    if (state.thread_index() == 0)
        g_window = new Window;
    const int kind = static_cast<int>(state.range(0));
    const std::string text = "交易总次数100,成功总次数99";
    for (auto _ : state)
        LogMessage(text.c_str(), kFrame, sizeof kFrame, kind);
    state.SetItemsProcessed(state.iterations());
    if (state.thread_index() == 0) {
        delete g_window;
        g_window = nullptr;
        framelog::TakeDisplayLines();
        framelog::WriteLogFile(kLogFileDrop);
    }
}
BENCHMARK(BM_LogMessage)->ArgName("kind")->Arg(kLogSent)->Arg(kLogReceived)->Arg(kLogText)->Threads(1)->Threads(4)->UseRealTime();

}  // namespace
