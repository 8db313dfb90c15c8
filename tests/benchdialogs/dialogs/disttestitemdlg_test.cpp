/*
 * Drives the interference-item dialog through its widgets and checks what it writes to the global
 * g_perfTestConfig. Widgets are looked up by their number, which is their object name; button 1
 * accepts and button 2 cancels. The fixture resets the configuration before and after each test,
 * because a value left in it would reach the next one.
 */
#include "benchdialogs/dialogs/disttestitemdlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "perftest/perftestconfig.h"
#include "perftest/resets.h"
#include "support/messagerecorder.h"

using namespace perftest;

namespace {

using Texts = std::vector<std::string>;

QApplication& Application()
{
    static int argc = 1;
    static char name[] = "dialogs_tests";
    static char* argv[] = {name, nullptr};
    // Qt permits one application object per process, so one that exists already is reused and the
    // static below is then not initialised.
    if (auto* existing = qobject_cast<QApplication*>(QApplication::instance()))
        return *existing;
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

class DistTestItemTest : public ::testing::Test {
protected:
    DistTestItemTest()
    {
        // The members are built before this body runs, so the dialog already exists when the
        // configuration is reset, and it is shown only afterwards.
        ResetTestConfig();
        dialog_.show();
    }
    ~DistTestItemTest() override { ResetTestConfig(); }

    QCheckBox* Box(int id) { return dialog_.findChild<QCheckBox*>(QString::number(id)); }
    QLineEdit* Edit(int id) { return dialog_.findChild<QLineEdit*>(QString::number(id)); }
    void Click(int id) { dialog_.findChild<QPushButton*>(QString::number(id))->click(); }

    QApplication& app_ = Application();  // before the dialog
    testsupport::MessageRecorder messages_;
    CDistTestItem dialog_;
};

TEST_F(DistTestItemTest, OnlyTheCommunicationLimitCanBeChosenAndTheDefaultsAreAccepted)
{
    EXPECT_EQ(dialog_.windowTitle().toStdString(), "干扰测试项");
    EXPECT_EQ(Edit(1180)->text().toStdString(), "10");
    EXPECT_EQ(Edit(1182)->text().toStdString(), "2000");
    for (const auto& [id, text, enabled] : {std::tuple{1178, "通讯极限测试", true}, {1179, "网口通断测试", false},
                                            {1176, "交易过程中干扰测试", false}, {1181, "空中干扰测试", false}}) {
        EXPECT_EQ(Box(id)->text().toStdString(), text);
        EXPECT_EQ(Box(id)->isEnabled(), enabled) << id;
        EXPECT_FALSE(Box(id)->isChecked()) << id;
    }
    Click(1);
    EXPECT_EQ(dialog_.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog_.isVisible());
    EXPECT_EQ(g_perfTestConfig.byEnable[kTestInterference], 0);
    EXPECT_EQ(g_perfTestConfig.nInterferenceCount, 10);
    EXPECT_EQ(g_perfTestConfig.nInterferenceInterval, 2000);
}

// A count of 65535 passes, an interval of 0 does not. The flag, the count and even the refused 0
// are in the configuration by then, and Cancel does not roll them back: 1, 65535 and 0 remain.
TEST_F(DistTestItemTest, ARefusedIntervalKeepsTheDialogOpenAndCancelKeepsWhatWasStored)
{
    Box(1178)->setChecked(true);
    Edit(1180)->setText("65535");
    Edit(1182)->setText("0");
    Click(1);
    EXPECT_TRUE(dialog_.isVisible());
    EXPECT_EQ(messages_.texts(), Texts{"请输入正确有效的测试次数"});
    Click(2);
    EXPECT_FALSE(dialog_.isVisible());
    EXPECT_EQ(g_perfTestConfig.byEnable[kTestInterference], 1);
    EXPECT_EQ(g_perfTestConfig.nInterferenceCount, 65535);
    EXPECT_EQ(g_perfTestConfig.nInterferenceInterval, 0);
}

}  // namespace
