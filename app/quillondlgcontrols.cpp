// The controls of the main window, placed as in the dialog template (the
// layout moves a few of them afterwards).

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

#include "app/controlids.h"
#include "app/dialogunits.h"
#include "app/quillondlg.h"
#include "app/serialportcombo.h"
#include "protocol/registry/variantregistry.h"

namespace {

// A control of the template: its number as objectName, its place in dialog
// units, hidden when the template hides it.
template <class Widget>
Widget* Place(Widget* widget, int id, int x, int y, int w, int h, bool hidden = false)
{
    // Id 0 marks a control without a number, such as the panel's labels. It gets no objectName, so
    // findChild cannot reach it later.
    if (id != 0)
        widget->setObjectName(QString::number(id));
    widget->setGeometry(dialogunits::ToPixels(x, y, w, h));
    // A child hidden explicitly stays hidden when its window is shown, so nothing needs to hide it
    // again afterwards.
    if (hidden)
        widget->hide();
    // The pointer comes back with its own type, so a control can be made, placed and stored in a
    // member in one expression.
    return widget;
}

// The closed height of a drop list; the template's height is that of its
// open list.
constexpr int kComboHeightDu = 12;

// The type parameter lets the trade port use SerialPortCombo while the other lists stay plain.
// Items keep the order given, and since callers work with the index, that order is part of their
// meaning.
template <class Combo = QComboBox>
Combo* MakeDropList(QWidget* parent, const QStringList& items)
{
    auto* combo = new Combo(parent);
    combo->addItems(items);
    // Caps the open list at 12 rows where the style honours it; the 32 power levels then have to
    // scroll.
    combo->setMaxVisibleItems(12);
    return combo;
}

QPushButton* MakeButton(QWidget* parent, const char* text)
{
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    // Enter in an edit must not press a command button.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

QStringList PortNames()
{
    // Gives COM1 to COM9, with COMn at index n - 1. Index 0, which SetPanelDefaults picks for both
    // ports, is therefore COM1.
    QStringList names;
    for (int n = 1; n <= 9; ++n)
        names << QString("COM%1").arg(n);
    return names;
}

}  // namespace

void CQUILLONDlg::BuildControls()
{
    // Later siblings stack above earlier ones. The banner reaches down to 29 and the group box
    // starts at 27, so making the banner first lets the box draw over the two units they share.
    auto* banner = Place(new QLabel(this), kCtlBanner, 0, 0, 585, 29);
    // A label does not paint its palette's window colour by itself; without this the blue set
    // below would not appear.
    banner->setAutoFillBackground(true);
    QPalette bannerPalette = banner->palette();
    bannerPalette.setColor(QPalette::Window, QColor(0, 84, 147));
    banner->setPalette(bannerPalette);

    // The box is only a frame: the panel's controls are children of the window, not of the box,
    // and their coordinates count from the window's corner. It has to be made before them, or it
    // would lie on top of them.
    Place(new QGroupBox(QString::fromUtf8("控制区"), this), kCtlPanelGroup, 3, 27, 116, 269);

    BuildPanel();
    BuildCommandButtons();

    // The frame list's placeholder and the decode pane.
    Place(new QListWidget(this), kCtlFrameListPlaceholder, 124, 81, 325, 223, true);
    // The pane's right edge is 453 + 132 = 585, the width of the banner. Without wrapping, a long
    // decode line scrolls sideways and keeps its layout.
    m_richDecode = Place(new QTextEdit(this), kCtlDecodePane, 453, 78, 132, 226);
    m_richDecode->setReadOnly(true);
    m_richDecode->setLineWrapMode(QTextEdit::NoWrap);

    // Must follow BuildPanel, because it puts m_rdoTradePort, made there, into the port group.
    BuildHiddenControls();

    // At 316 it lies below both the panel box, which ends at 27 + 269 = 296, and the frame list,
    // which ends at 81 + 223 = 304.
    Place(MakeButton(this, "生成测试日志"), kCtlMakeTestLogButton, 31, 316, 59, 17);
}

void CQUILLONDlg::BuildPanel()
{
    // The argument y is that of the control beside the label. The label sits two units lower and
    // is 10 high, so for y = 46 both it and a closed 12-unit list end at 58.
    const auto label = [this](const char* text, int y) {
        Place(new QLabel(QString::fromUtf8(text), this), 0, 7, y + 2, 43, 10);
    };

    label("通讯接口：", 46);
    // The order counts: OnCbnSelchangeInterface and ReadLinkChoice take index 1 as the network and
    // any other index as serial.
    m_cmbInterface = Place(MakeDropList(this, {QString::fromUtf8("串口通信"), QString::fromUtf8("网口通信")}),
                           kCtlInterfaceCombo, 50, 46, 63, kComboHeightDu);

    label("IP：", 62);
    m_edtAddress = Place(new QLineEdit(this), kCtlAddressEdit, 50, 62, 63, 12);

    m_rdoTradePort = Place(new QRadioButton(QString::fromUtf8("交易端口:"), this), kCtlTradePortRadio, 5, 79, 44, 10);
    // Serial: the COM names, each standing for a device found; a device path
    // may be typed. TCP: the port number is typed here.
    m_cmbTradePort = Place(MakeDropList<SerialPortCombo>(this, PortNames()), kCtlTradePortCombo, 50, 78, 63,
                           kComboHeightDu);
    m_cmbTradePort->setEditable(true);
    // Without this, pressing Enter on a typed device path or port number would add it to the list;
    // the nine COM names stay as they are.
    m_cmbTradePort->setInsertPolicy(QComboBox::NoInsert);

    label("区域选择：", 93);
    // Row n is the nth entry of Variants(). The handlers pass on this index, not the text, to the
    // options model, the initialisation and the frame decode, so the list must not be sorted or
    // filtered on its own.
    QStringList regions;
    for (const VariantDescriptor& variant : Variants())
        regions << QString::fromUtf8(variant.text);
    m_cmbRegion = Place(MakeDropList(this, regions), kCtlRegionCombo, 50, 93, 63, kComboHeightDu);

    label("车道模式：", 109);
    m_cmbLaneMode = Place(MakeDropList(this, {QString::fromUtf8("ETC入口站"), QString::fromUtf8("ETC出口站"),
                                              QString::fromUtf8("ETC开放站"), QString::fromUtf8("ETC标识站"),
                                              QString::fromUtf8("ETC合建站")}),
                          kCtlLaneModeCombo, 50, 109, 63, kComboHeightDu);

    label("最小重读(s)：", 125);
    m_edtMinReread = Place(new QLineEdit(this), kCtlMinRereadEdit, 50, 125, 63, 12);

    label("功率级数：", 141);
    // Levels run from 0 to 31 without gaps, so the text of an item equals its index; the default
    // index 16 shows as 16.
    QStringList levels;
    for (int level = 0; level <= 31; ++level)
        levels << QString::number(level);
    m_cmbPowerLevel = Place(MakeDropList(this, levels), kCtlPowerLevelCombo, 50, 141, 63, kComboHeightDu);

    label("信道号：", 157);
    m_cmbChannel = Place(MakeDropList(this, {QString::fromUtf8("信道0"), QString::fromUtf8("信道1")}),
                         kCtlChannelCombo, 50, 157, 63, kComboHeightDu);

    label("交易模式：", 173);
    m_cmbTradeMode = Place(MakeDropList(this, {QString::fromUtf8("全部都是传统"), QString::fromUtf8("全部都是复合"),
                                               QString::fromUtf8("记账传统+储值复合")}),
                           kCtlTradeModeCombo, 50, 173, 63, kComboHeightDu);

    Place(new QCheckBox(QString::fromUtf8("开关天线"), this), kCtlAntennaCheck, 12, 189, 43, 10);
    Place(new QCheckBox(QString::fromUtf8("保存全部日志"), this), kCtlSaveAllLogCheck, 59, 189, 57, 10);
    // Hidden but still needed: it is one of the boxes ConnectHandlers and ShowOptionsModel look up
    // by number.
    Place(new QCheckBox(QString::fromUtf8("车道模式"), this), kCtlLaneModeCheck, 12, 201, 43, 10, true);
}

void CQUILLONDlg::BuildCommandButtons()
{
    Place(MakeButton(this, "通讯连接"), kCtlConnectButton, 125, 46, 50, 14);
    Place(MakeButton(this, "通讯断开"), kCtlDisconnectButton, 125, 62, 50, 14);
    Place(MakeButton(this, "初始化"), kCtlInitButton, 182, 46, 50, 30);
    // Kept in a member because ShowCyclicTrading changes its caption; the other command buttons
    // are found by their number when they are wired.
    m_btnCyclicTrade = Place(MakeButton(this, "循环交易"), kCtlCyclicTradeButton, 239, 46, 50, 14);
    Place(MakeButton(this, "单次交易"), kCtlSingleTradeButton, 239, 62, 50, 14);
    Place(MakeButton(this, "清空"), kCtlClearButton, 295, 47, 50, 30);
    Place(MakeButton(this, "打开文件"), kCtlOpenFileButton, 351, 46, 50, 14);
    Place(MakeButton(this, "交易参数设置"), kCtlTradeParamsButton, 351, 62, 50, 14);
    Place(MakeButton(this, "计算TAC"), kCtlCalcTacButton, 407, 47, 43, 29);
}

// The controls of the air monitor, the frame options and the tests, which
// the bench carries but never shows.
void CQUILLONDlg::BuildHiddenControls()
{
    // These controls are created although hidden, since the wiring and the options mirror find
    // many of them by number, and some hold the state that the handlers read.
    constexpr bool kHidden = true;

    Place(new QCheckBox(QString::fromUtf8("异常处理"), this), kCtlExceptionCheck, 459, 41, 43, 10, kHidden);
    struct Option {
        int id;
        const char* text;
        int x;
        int y;
    };
    const Option exceptionOptions[] = {
        {kCtlExceptionC4, "C4", 459, 53}, {kCtlExceptionC5, "C5", 485, 53}, {kCtlExceptionC7, "C7", 511, 53},
        {kCtlExceptionC8, "C8", 459, 66}, {kCtlExceptionC9, "C9", 485, 66}, {kCtlExceptionCA, "CA", 511, 66},
    };
    // Radio buttons with the same parent and no group exclude one another. Separate groups keep a
    // choice among C4 to CA from switching off a record-read option or the trade port.
    auto* exceptionGroup = new QButtonGroup(this);
    for (const Option& option : exceptionOptions)
        exceptionGroup->addButton(
            Place(new QRadioButton(option.text, this), option.id, option.x, option.y, 24, 10, kHidden));

    Place(new QCheckBox(QString::fromUtf8("读交易记录"), this), kCtlRecordReadCheck, 9, 219, 50, 10, kHidden);
    const Option recordReadOptions[] = {
        {kCtlRecordReadC7, "C7", 9, 231}, {kCtlRecordReadC8, "C8", 35, 231}, {kCtlRecordReadCB, "CB", 61, 231},
    };
    // A group of its own, so one of C7, C8 and CB can be on together with one of the exception
    // options. C7 and C8 appear in both sets and are told apart by their control numbers, not by
    // their captions.
    auto* recordReadGroup = new QButtonGroup(this);
    for (const Option& option : recordReadOptions)
        recordReadGroup->addButton(
            Place(new QRadioButton(option.text, this), option.id, option.x, option.y, 24, 10, kHidden));

    // The BB and BC results, with their labels.
    const auto hiddenLabel = [this](const char* text, int id, int x, int y, int w) {
        Place(new QLabel(QString::fromUtf8(text), this), id, x, y, w, 10, kHidden);
    };
    hiddenLabel("交易开始", 0, 180, 89, 34);
    hiddenLabel("X：", 0, 207, 89, 10);
    hiddenLabel("Y：", 0, 263, 89, 10);
    hiddenLabel("交易结束", 0, 320, 89, 34);
    hiddenLabel("X：", 0, 348, 89, 10);
    hiddenLabel("Y：", 0, 403, 89, 10);
    Place(new QLineEdit(this), kCtlStartXEdit, 217, 86, 39, 16, kHidden);
    Place(new QLineEdit(this), kCtlStartYEdit, 273, 86, 39, 16, kHidden);
    Place(new QLineEdit(this), kCtlEndXEdit, 358, 86, 39, 16, kHidden);
    Place(new QLineEdit(this), kCtlEndYEdit, 413, 86, 39, 16, kHidden);
    Place(new QTextEdit(this), kCtlScanZoneEdit, 66, 211, 7, 12, kHidden);

    hiddenLabel("串口帧数据", kCtlSerialFrameLabel, 131, 89, 50);
    hiddenLabel("数据帧解析", kCtlFrameDecodeLabel, 461, 33, 50);

    // The listen port and the air monitor.
    Place(new QRadioButton(QString::fromUtf8("监听端口:"), this), kCtlListenPortRadio, 9, 267, 40, 10, kHidden);
    // A plain list, unlike the trade port's: its items carry no device tool tips. ReadLinkChoice
    // still reads its text while it is hidden.
    m_cmbListenPort = Place(MakeDropList(this, PortNames()), kCtlListenPortCombo, 54, 266, 63, kComboHeightDu, kHidden);
    Place(new QListWidget(this), kCtlAirListPlaceholder, 124, 289, 8, 9, kHidden);
    hiddenLabel("空中帧数据", kCtlAirFrameLabel, 125, 252, 50);
    hiddenLabel("解析结果", kCtlAirDecodeLabel, 454, 290, 50);
    // Made without a size and hidden; ShowAirDecodeText writes into it all the same, so it has to
    // exist before a line of the air list can be selected.
    m_richAirDecode = Place(new QTextEdit(this), kCtlAirDecodePane, 0, 0, 0, 0, kHidden);
    m_richAirDecode->setReadOnly(true);

    // The performance tests.
    Place(new QGroupBox(QString::fromUtf8("性能测试"), this), kCtlPerfTestGroup, 66, 215, 6, 9, kHidden);
    Place(MakeButton(this, "RSU性能测试"), kCtlPerfTestButton, 66, 215, 6, 9, kHidden);

    // The two port radios exclude each other even though they stand far apart and one is hidden.
    // The listen radio has no member, so it is found by the number it was given above; this step
    // must come after both exist.
    auto* portGroup = new QButtonGroup(this);
    portGroup->addButton(m_rdoTradePort);
    portGroup->addButton(findChild<QRadioButton*>(QString::number(kCtlListenPortRadio)));
}
