#include <QCheckBox>
#include <QTimer>

#include <optional>

#include "benchdialogs/dialogs/disttestitemdlg.h"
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
    static void ChooseInDialog(bool commLimit, const char* count, const char* interval)
    {
        QTimer::singleShot(0, [=] {
            auto* dialog = qobject_cast<CDistTestItem*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->findChild<QCheckBox*>("1178")->setChecked(commLimit);
            dialog->findChild<QLineEdit*>("1180")->setText(count);
            dialog->findChild<QLineEdit*>("1182")->setText(interval);
            dialog->OnBnClickedOk();
        });
        RunDistTestItemDialog(nullptr);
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
