/*
 * Opens the main window and checks what the operator meets there: texts, defaults, visibility,
 * placement, the about dialog and closing. Each test calls OpenWindow before it looks up controls
 * by number with Find, since the window has to exist first. Some checks go past the widgets to
 * shared state that must agree with them after opening, namely g_options and the TAC record, and
 * to the log folder and log file in the test's directory.
 */
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>

#include <cstring>
#include <filesystem>

#include "framelog/logmessage.h"
#include "protocol/tradetacrecord.h"
#include "windowfixture.h"

namespace apptest {
namespace {

using WindowControlsTest = WindowTest;

TEST_F(WindowControlsTest, EveryCommandCarriesItsNumberAndText)
{
    OpenWindow();
    struct Case {
        int id;
        const char* text;
    };
    // C7 and C8 each appear twice, once for exception handling and once for record reading, so
    // only the number tells such buttons apart.
    const Case cases[] = {
        {kCtlConnectButton, "通讯连接"},    {kCtlDisconnectButton, "通讯断开"}, {kCtlInitButton, "初始化"},
        {kCtlCyclicTradeButton, "循环交易"}, {kCtlSingleTradeButton, "单次交易"}, {kCtlClearButton, "清空"},
        {kCtlOpenFileButton, "打开文件"},    {kCtlTradeParamsButton, "交易参数设置"}, {kCtlCalcTacButton, "计算TAC"},
        {kCtlPerfTestButton, "RSU性能测试"}, {kCtlMakeTestLogButton, "生成测试日志"}, {kCtlAntennaCheck, "开关天线"},
        {kCtlSaveAllLogCheck, "保存全部日志"}, {kCtlLaneModeCheck, "车道模式"}, {kCtlExceptionCheck, "异常处理"},
        {kCtlRecordReadCheck, "读交易记录"}, {kCtlTradePortRadio, "交易端口:"}, {kCtlListenPortRadio, "监听端口:"},
        {kCtlExceptionC4, "C4"}, {kCtlExceptionC5, "C5"}, {kCtlExceptionC7, "C7"}, {kCtlExceptionC8, "C8"},
        {kCtlExceptionC9, "C9"}, {kCtlExceptionCA, "CA"}, {kCtlRecordReadC7, "C7"}, {kCtlRecordReadC8, "C8"},
        {kCtlRecordReadCB, "CB"},
    };
    for (const Case& c : cases) {
        // QAbstractButton is the common base of push buttons, check boxes and radio buttons, so
        // one lookup serves the whole table.
        auto* button = Find<QAbstractButton>(c.id);
        ASSERT_NE(button, nullptr) << c.id;
        EXPECT_EQ(button->text().toStdString(), c.text) << c.id;
    }
    EXPECT_EQ(Find<QGroupBox>(kCtlPanelGroup)->title().toStdString(), "控制区");
    EXPECT_EQ(Find<QGroupBox>(kCtlPerfTestGroup)->title().toStdString(), "性能测试");
    EXPECT_EQ(Find<QLabel>(kCtlSerialFrameLabel)->text().toStdString(), "串口帧数据");
    EXPECT_EQ(Find<QLabel>(kCtlFrameDecodeLabel)->text().toStdString(), "数据帧解析");
    EXPECT_EQ(Find<QLabel>(kCtlAirFrameLabel)->text().toStdString(), "空中帧数据");
    EXPECT_EQ(Find<QLabel>(kCtlAirDecodeLabel)->text().toStdString(), "解析结果");
    EXPECT_EQ(window->windowTitle().toStdString(), "QUILLON");
}

// Keeps the order of the entries, so that the comparisons also fix which index stands for which
// text.
std::vector<std::string> Items(QComboBox* combo)
{
    std::vector<std::string> items;
    for (int i = 0; i < combo->count(); ++i)
        items.push_back(combo->itemText(i).toStdString());
    return items;
}

TEST_F(WindowControlsTest, ThePanelOpensWithItsDefaults)
{
    OpenWindow();
    EXPECT_EQ(Items(Find<QComboBox>(kCtlInterfaceCombo)), (std::vector<std::string>{"串口通信", "网口通信"}));
    EXPECT_EQ(Items(Find<QComboBox>(kCtlLaneModeCombo)),
              (std::vector<std::string>{"ETC入口站", "ETC出口站", "ETC开放站", "ETC标识站", "ETC合建站"}));
    EXPECT_EQ(Items(Find<QComboBox>(kCtlChannelCombo)), (std::vector<std::string>{"信道0", "信道1"}));
    EXPECT_EQ(Items(Find<QComboBox>(kCtlTradeModeCombo)),
              (std::vector<std::string>{"全部都是传统", "全部都是复合", "记账传统+储值复合"}));
    // The 32 entries are numbered from 0: the default text is 16 and the stored index below is 16
    // as well.
    EXPECT_EQ(Find<QComboBox>(kCtlPowerLevelCombo)->count(), 32);
    // Port names run one ahead of the index, so index 8 is COM9.
    EXPECT_EQ(Find<QComboBox>(kCtlTradePortCombo)->itemText(8).toStdString(), "COM9");
    EXPECT_EQ(Find<QComboBox>(kCtlRegionCombo)->count(), 24);

    EXPECT_EQ(Find<QComboBox>(kCtlInterfaceCombo)->currentText().toStdString(), "串口通信");
    EXPECT_EQ(Find<QComboBox>(kCtlTradePortCombo)->currentText().toStdString(), "COM1");
    EXPECT_EQ(Find<QComboBox>(kCtlListenPortCombo)->currentText().toStdString(), "COM1");
    EXPECT_EQ(Find<QComboBox>(kCtlRegionCombo)->currentText().toStdString(), "国标");
    EXPECT_EQ(Find<QComboBox>(kCtlLaneModeCombo)->currentText().toStdString(), "ETC入口站");
    EXPECT_EQ(Find<QLineEdit>(kCtlMinRereadEdit)->text().toStdString(), "0");
    EXPECT_EQ(Find<QComboBox>(kCtlPowerLevelCombo)->currentText().toStdString(), "16");
    EXPECT_EQ(Find<QComboBox>(kCtlChannelCombo)->currentText().toStdString(), "信道0");
    // The default here is the second entry, so it cannot come from a combo box merely starting at
    // its first one.
    EXPECT_EQ(Find<QComboBox>(kCtlTradeModeCombo)->currentText().toStdString(), "全部都是复合");
    EXPECT_TRUE(Find<QRadioButton>(kCtlTradePortRadio)->isChecked());
    EXPECT_FALSE(Find<QCheckBox>(kCtlAntennaCheck)->isChecked());
    // The option state has to match the widgets as soon as the window is open, before any click.
    EXPECT_FALSE(g_options.antenna.checked);
    EXPECT_EQ(g_options.regionSelection, 0);
    EXPECT_EQ(g_options.powerLevelIndex, 16);
    // A private IPv4 address in dotted form.
    EXPECT_TRUE(Find<QLineEdit>(kCtlAddressEdit)->text().startsWith("192.168."));

    // The TAC calculator's terminal number starts as six '7'.
    std::lock_guard lock(g_tradeTacMutex);
    // Six bytes are compared by length, so the field needs no terminating zero. The lock taken
    // above is held until the test ends.
    EXPECT_EQ(std::memcmp(g_tradeTacRecord.psamTerminalNo, "777777", 6), 0);
}

TEST_F(WindowControlsTest, OpensMaximisedWithTheLogFolderAndTheHiddenControlsHidden)
{
    OpenWindow();
    // Handles the events pending from the opening, so that the window state and geometry read
    // below are settled.
    QApplication::processEvents();
    EXPECT_TRUE(window->isMaximized());
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "log"));

    // These controls must exist although they are not visible, which is why each is first checked
    // for null.
    const int hidden[] = {
        kCtlLaneModeCheck, kCtlExceptionCheck, kCtlExceptionC4, kCtlExceptionC5, kCtlExceptionC7, kCtlExceptionC8,
        kCtlExceptionC9, kCtlExceptionCA, kCtlRecordReadCheck, kCtlRecordReadC7, kCtlRecordReadC8, kCtlRecordReadCB,
        kCtlStartXEdit, kCtlStartYEdit, kCtlEndXEdit, kCtlEndYEdit, kCtlScanZoneEdit, kCtlSerialFrameLabel,
        kCtlFrameDecodeLabel, kCtlListenPortRadio, kCtlListenPortCombo, kCtlFrameListPlaceholder,
        kCtlAirListPlaceholder, kCtlAirFrameLabel, kCtlAirDecodePane, kCtlAirDecodeLabel, kCtlPerfTestButton,
        kCtlPerfTestGroup, kCtlAirFrameList,
    };
    for (int id : hidden) {
        ASSERT_NE(Find(id), nullptr) << id;
        EXPECT_FALSE(Find(id)->isVisible()) << id;
    }
    // A child of a hidden window is never visible, so this list also shows that the controls above
    // are hidden on their own account. The test-log button is left out because its position is
    // checked separately below.
    const int shown[] = {
        kCtlBanner, kCtlPanelGroup, kCtlInterfaceCombo, kCtlAddressEdit, kCtlTradePortRadio, kCtlTradePortCombo,
        kCtlRegionCombo, kCtlLaneModeCombo, kCtlMinRereadEdit, kCtlPowerLevelCombo, kCtlChannelCombo,
        kCtlTradeModeCombo, kCtlAntennaCheck, kCtlSaveAllLogCheck, kCtlConnectButton, kCtlDisconnectButton,
        kCtlInitButton, kCtlCyclicTradeButton, kCtlSingleTradeButton, kCtlClearButton, kCtlOpenFileButton,
        kCtlTradeParamsButton, kCtlCalcTacButton, kCtlDecodePane, kCtlFrameList,
    };
    for (int id : shown)
        EXPECT_TRUE(Find(id)->isVisible()) << id;

    // 生成测试日志 is there but lies just below the client area.
    EXPECT_GE(Find(kCtlMakeTestLogButton)->geometry().top(), window->height());
}

TEST_F(WindowControlsTest, TheControlsInsideTheWindowDoNotOverlap)
{
    OpenWindow();
    QApplication::processEvents();
    std::vector<QWidget*> shown;
    // Only direct children are compared, because the inner parts of a compound widget naturally
    // lie within it. The panel and the banner are exempt as the backdrop of other controls.
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisible() && child->objectName() != QString::number(kCtlPanelGroup) &&
            child->objectName() != QString::number(kCtlBanner))
            shown.push_back(child);
    }
    for (size_t i = 0; i < shown.size(); ++i) {
        // The test-log button alone may lie outside the window.
        EXPECT_TRUE(window->rect().contains(shown[i]->geometry()) ||
                    shown[i]->objectName() == QString::number(kCtlMakeTestLogButton))
            << shown[i]->objectName().toStdString();
        // Starting at i + 1 takes each pair once: four controls give six comparisons. Rectangles
        // that merely touch pass, for example columns 0 to 9 beside 10 to 19.
        for (size_t j = i + 1; j < shown.size(); ++j)
            EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
                << shown[i]->objectName().toStdString() << " / " << shown[j]->objectName().toStdString() << " "
                << shown[i]->metaObject()->className() << " " << shown[j]->metaObject()->className();
    }
}

TEST_F(WindowControlsTest, TheAboutItemOfTheContextMenuOpensTheAboutDialog)
{
    OpenWindow();
    std::string item;
    std::string version;
    std::string caption;
    // The menu and the dialog run their own loops: look at them from inside.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        // Separators are skipped and later texts overwrite earlier ones, so item ends up as the
        // last real entry.
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                item = action->text().toStdString();
        // This has to be queued before the trigger below, which does not return until the modal
        // dialog has closed. The dialog's own loop then runs it.
        QTimer::singleShot(0, [&] {
            QWidget* about = QApplication::activeModalWidget();
            ASSERT_NE(about, nullptr);
            EXPECT_EQ(about->objectName().toStdString(), "100");
            caption = about->windowTitle().toStdString();
            version = about->findChild<QLabel*>("version")->text().toStdString();
            // Pressing button 1 ends the dialog's loop, which lets the trigger return and the menu
            // be closed.
            about->findChild<QAbstractButton*>("1")->click();
        });
        // The about entry is the last action of the menu.
        menu->actions().back()->trigger();
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), window->mapToGlobal(QPoint(5, 5)));
    // sendEvent is synchronous and comes back only after the menu has closed. The strings captured
    // by reference are therefore filled, and still alive, when they are compared.
    QApplication::sendEvent(window.get(), &event);
    EXPECT_EQ(item, "关于 QUILLON(&A)...");
    EXPECT_EQ(caption, "关于 QUILLON");
    EXPECT_EQ(version, "QUILLON，1.0 版");
}

TEST_F(WindowControlsTest, TheCloseBoxWritesThePendingLogTextAndEndsTheWindow)
{
    OpenWindow();
    // Nothing flushes the log between this message and the close, so finding it in the file shows
    // that closing wrote it.
    LogMessage("交易端口连接成功！", nullptr, 0, kLogText);
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());
    // Closing a dialog by its box counts as a rejection, not as an acceptance.
    EXPECT_EQ(window->result(), QDialog::Rejected);
    // The first three characters of the path are cut off, and ReadFile gets the rest relative to
    // the test's directory.
    const std::string log = dir.ReadFile(framelog::MainLogPath().substr(3));
    // The message was passed without a line break, so the one searched for here comes from the
    // log.
    EXPECT_NE(log.find("交易端口连接成功！\n"), std::string::npos) << log;
}

}  // namespace
}  // namespace apptest
