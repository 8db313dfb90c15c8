/*
 * One table of fields drives the whole dialog: the edits are built, filled and read back from it,
 * and each row's accessor tells where its bytes go in g_tradeParams. OK collects the texts in
 * table order and hands them to ApplyTradeParamTexts, which converts and stores them one by one
 * under the mutex shared with the trade thread. The dialog closes only if all of them were
 * accepted.
 */
#include "setparamdlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstring>
#include <mutex>

#include "app/controlids.h"
#include "platform/bytehelpers.h"
#include "platform/message.h"

namespace {

// In each row the byte count must fit the field its accessor returns, since that many bytes are
// copied there, and must not exceed kMaxFieldBytes. The default text should hold exactly that many
// values, such as three for the three-byte 员工号, or an untouched dialog would be refused.
const std::array<TradeParamField, kTradeParamFieldCount> kFields = {{
    {kCtlObuDivFactorEdit, "一级分散因子", 8, "B1 B1 BE A9 B1 B1 BE A9", "请输入8字节的一级分散因子",
     [](TradeParams& p) { return p.obuDivFactor; }},
    {kCtlNetworkEdit, "收费路网号", 2, "11 01", "请输入2字节的收费路网号", [](TradeParams& p) { return p.networkNo; }},
    {kCtlTradeSequenceEdit, "交易顺序号", 4, "00 00 00 00", "请输入4字节的交易顺序号",
     [](TradeParams& p) { return p.tradeSequence; }},
    {kCtlLaneEdit, "收费车道号", 1, "04", "请输入1字节的收费车道号", [](TradeParams& p) { return p.laneNo; }},
    {kCtlAmountEdit, "扣款额", 4, "00 00 00 01", "请输入4字节的交易金额", [](TradeParams& p) { return p.amount; }},
    {kCtlStationEdit, "收费站号", 2, "00 01", "请输入2字节的收费站号", [](TradeParams& p) { return p.stationNo; }},
    {kCtlMarkStationEdit, "标识站", 9, "11 22 33 44 55 66 77 88 99", "请输入9字节的标识站",
     [](TradeParams& p) { return p.markStation; }},
    {kCtlStaffEdit, "员工号", 3, "01 02 03", "请输入3字节的员工号", [](TradeParams& p) { return p.staffNo; }},
    {kCtlShiftEdit, "班次", 1, "88", "请输入1字节的班次", [](TradeParams& p) { return p.shift; }},
}};

// The size of the conversion buffer, set by the longest row, 标识站 with 9 bytes; a longer field
// needs this raised with it.
constexpr int kMaxFieldBytes = 9;

}  // namespace

const std::array<TradeParamField, kTradeParamFieldCount>& TradeParamFields()
{
    return kFields;
}

bool ApplyTradeParamTexts(const std::array<std::string, kTradeParamFieldCount>& texts)
{
    for (int i = 0; i < kTradeParamFieldCount; ++i) {
        unsigned char values[kMaxFieldBytes] = {};
        // The text is converted into a local buffer, so a refused one leaves its stored field
        // untouched. The lock is taken only afterwards, so the trade thread is not held up while
        // the message is open.
        if (SplitBySpace(values, texts[i].c_str(), kFields[i].bytes) != 0) {
            platform::ShowMessage(kFields[i].message);
            return false;
        }
        // The trade thread builds its frames under this lock: it sees each
        // field whole, never half written.
        std::lock_guard lock(g_tradeParamsMutex);
        std::memcpy(kFields[i].field(g_tradeParams), values, static_cast<size_t>(kFields[i].bytes));
    }
    return true;
}

CSetParamDlg::CSetParamDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::number(kCtlSetParamDialog));
    setWindowTitle(QString::fromUtf8("设置交易参数"));

    auto* banner = new QLabel(this);
    banner->setMinimumHeight(40);
    banner->setAutoFillBackground(true);
    QPalette bannerPalette = banner->palette();
    bannerPalette.setColor(QPalette::Window, QColor(0, 84, 147));
    banner->setPalette(bannerPalette);

    auto* grid = new QGridLayout;
    int row = 0;
    // Row is captured by reference and moves on with each call, so the order of calls is the order
    // on screen. The objectName set here is how OnInitDialog and OnBnClickedOk find the edits
    // again.
    const auto addEdit = [&](int id, const char* label) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::number(id));
        edit->setMinimumWidth(220);
        grid->addWidget(new QLabel(QString::fromUtf8(label), this), row, 0);
        grid->addWidget(edit, row, 1);
        ++row;
    };
    for (const TradeParamField& field : kFields)
        addEdit(field.id, field.label);
    // Shown for the operator's eye only; neither filled nor read.
    addEdit(kCtlCirculationStateEdit, "流通状态");

    auto* ok = new QPushButton(QString::fromUtf8("确定"), this);
    ok->setObjectName(QString::number(kCtlOk));
    // Enter in an edit therefore acts as OK and stores the values.
    ok->setDefault(true);
    auto* cancel = new QPushButton(QString::fromUtf8("取消"), this);
    cancel->setObjectName(QString::number(kCtlCancel));
    connect(ok, &QPushButton::clicked, this, &CSetParamDlg::OnBnClickedOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(banner);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // Comes last, since it looks up the edits created above by their numbers.
    OnInitDialog();
}

void CSetParamDlg::OnInitDialog()
{
    for (const TradeParamField& field : kFields)
        findChild<QLineEdit*>(QString::number(field.id))->setText(QString::fromUtf8(field.defaultText));
}

void CSetParamDlg::OnBnClickedOk()
{
    // The texts are gathered in the order of kFields, because ApplyTradeParamTexts pairs text i
    // with field i.
    std::array<std::string, kTradeParamFieldCount> texts;
    for (int i = 0; i < kTradeParamFieldCount; ++i)
        texts[i] = findChild<QLineEdit*>(QString::number(kFields[i].id))->text().toStdString();
    // On a refusal the dialog stays open with everything as typed, so the operator can correct the
    // field and press OK again; that stores the earlier fields once more.
    if (ApplyTradeParamTexts(texts))
        accept();
}
