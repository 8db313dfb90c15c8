#include <QCheckBox>
#include <QPushButton>
#include <QTimer>

#include <optional>
#include <string>

#include "benchdialogs/dialogs/disttestitemdlg.h"
#include "benchdialogs/dialogs/functestdlg.h"
#include "framelog/logfiles.h"
#include "perftest/perftestconfig.h"
#include "perftest/resets.h"
#include "perftest/samplestores.h"
#include "support/simulatedrsu.h"
#include "windowfixture.h"

using namespace perftest;

namespace apptest {
namespace {

using testsupport::SimulatedRsu;

class InterferenceInitTest : public WindowTest {
protected:
    InterferenceInitTest()
    {
        ResetTestConfig();
        ResetTestResults();
        OpenWindow();
    }
    ~InterferenceInitTest() override
    {
        window->close();
        ResetTestConfig();
        ResetTestResults();
    }

    // The operator fills dialog 142 as it opens and presses OK.
    static void ChooseAsDialogOpens(bool commLimit, const char* count, const char* interval)
    {
        QTimer::singleShot(0, [=] {
            auto* dialog = qobject_cast<CDistTestItem*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->findChild<QCheckBox*>("1178")->setChecked(commLimit);
            dialog->findChild<QLineEdit*>("1180")->setText(count);
            dialog->findChild<QLineEdit*>("1182")->setText(interval);
            dialog->OnBnClickedOk();
        });
    }

    static void ChooseInDialog(bool commLimit, const char* count, const char* interval)
    {
        ChooseAsDialogOpens(commLimit, count, interval);
        RunDistTestItemDialog(nullptr);
    }

    // The operator opens "RSU性能测试" from the window, chooses the
    // interference items from there ("干扰测试") and closes it with the
    // button given.
    void ChooseThroughPerfTestDialog(int closeButton, const char* count, const char* interval)
    {
        QTimer::singleShot(0, [=] {
            auto* perfTest = qobject_cast<CFuncTest*>(QApplication::activeModalWidget());
            ASSERT_NE(perfTest, nullptr);
            ChooseAsDialogOpens(true, count, interval);
            perfTest->findChild<QCheckBox*>(QString::number(CFuncTest::kInterferenceBox))->click();
            perfTest->findChild<QPushButton*>(QString::number(closeButton))->click();
        });
        Click(kCtlPerfTestButton);
    }

    // The C0 lines the log lists below the header of the run with this count.
    static int C0LinesOfRun(const std::string& log, int count)
    {
        const std::string header = "测试次数：" + std::to_string(count) + "，";
        size_t at = log.find(header);
        if (at == std::string::npos)
            return 0;
        int lines = 0;
        while ((at = log.find("]  c0 ", at + 1)) != std::string::npos)
            ++lines;
        return lines;
    }

    // The communication-limit log as the report thread wrote it.
    std::string ComLimitLog() const
    {
        framelog::FlushLogFiles();
        return dir.ReadFile(framelog::TestLogPath(kLogFileComLimit).substr(3));
    }


    // C0 frames the RSU gets until it stays silent for a while.
    int InitFrames()
    {
        int count = 0;
        for (;;) {
            std::optional<SimulatedRsu::Frame> frame;
            SpinUntil([&] { return (frame = rsu->NextFrame(5)).has_value(); }, 500);
            if (!frame)
                return count;
            EXPECT_EQ(frame->type(), 0xC0);
            ++count;
        }
    }

};

TEST_F(InterferenceInitTest, TheChosenCountAndIntervalDriveTheInitialisations)
{
    ChooseInDialog(true, "3", "150");
    ConnectTcp();
    QElapsedTimer timer;
    timer.start();
    Click(kCtlInitButton);
    EXPECT_EQ(InitFrames(), 3);
    EXPECT_EQ(g_nInterferenceInits, 3);
    // Two pauses of the chosen interval between the three (the silence that
    // ends the count comes on top).
    EXPECT_GE(timer.elapsed(), 300 + 500);
}

// Dialog 136's OK starts its own tests beside the interference items that
// were chosen from it; its Cancel starts none but leaves them chosen too.
TEST_F(InterferenceInitTest, ThePerfTestDialogKeepsTheInterferenceItemsChosenFromIt)
{
    dir.WriteFile("AutoTestLog/.keep", "");
    ConnectTcp();
    struct Run {
        int closeButton;
        int count;  // a count of its own, which names the run in the log
    };
    for (const Run& run : {Run{CFuncTest::kOk, 5}, Run{CFuncTest::kCancel, 3}}) {
        const std::string count = std::to_string(run.count);
        ChooseThroughPerfTestDialog(run.closeButton, count.c_str(), "20");
        EXPECT_EQ(g_perfTestConfig.byEnable[kTestInterference], 1) << run.closeButton;
        Click(kCtlInitButton);
        EXPECT_EQ(InitFrames(), run.count) << run.closeButton;
        EXPECT_EQ(g_nInterferenceInits, run.count) << run.closeButton;
        EXPECT_TRUE(SpinUntil([&] { return C0LinesOfRun(ComLimitLog(), run.count) == run.count; }, kPatienceMs))
            << run.closeButton << "\n"
            << ComLimitLog();
    }
}

TEST_F(InterferenceInitTest, WithoutTheCommunicationLimitTheInitRunsOnce)
{
    ChooseInDialog(false, "3", "20");
    ConnectTcp();
    Click(kCtlInitButton);
    EXPECT_EQ(InitFrames(), 1);
    EXPECT_EQ(g_nInterferenceInits, 0);
}

}  // namespace
}  // namespace apptest
