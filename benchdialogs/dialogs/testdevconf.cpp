/*
 * Lets the operator tick devices for the interface-stability test and passes the ticks to the
 * session code. A box's object name is kFirstDeviceBox plus the device's index from 0, and the
 * methods find boxes through that number. The choice is handed over only on OK, and the dialog
 * stays open if it is refused; the other ways out share the cancel path.
 */
#include "testdevconf.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

#include "benchdialogs/dialogs/fittoscreen.h"
#include "benchdialogs/stability/commstabsession.h"
#include "platform/message.h"

namespace {

// Ordered by device index: "05 PA" at index 4 gets box 1140 + 4 = 1144, which is kPaBox. A larger
// device count without more labels would leave null entries here.
const char* const kDeviceLabels[kCommStabDeviceCount] = {"01 CTRL", "02 RSU", "03 DBF", "04 RF", "05 PA", "06 本振板"};

// The template's 194 x 147 dialog units in the bench's 9-point dialog font.
constexpr dialogunits::PixelSize kTemplateSize = dialogunits::ToPixelSize(194, 147);

// Callers use the result unchecked, so device must be from 0 to kCommStabDeviceCount - 1 and its
// box already built.
QCheckBox* DeviceBox(const QDialog* dialog, int device)
{
    return dialog->findChild<QCheckBox*>(QString::number(CTestDevConf::kFirstDeviceBox + device));
}

}  // namespace

CTestDevConf::CTestDevConf(QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::number(kDialogId));
    setWindowTitle(QString::fromUtf8("测试设备配置"));
    FitToScreen(*this, kTemplateSize);

    auto* boxes = new QGridLayout;
    for (int device = 0; device < kCommStabDeviceCount; ++device) {
        auto* box = new QCheckBox(QString::fromUtf8(kDeviceLabels[device]), this);
        box->setObjectName(QString::number(kFirstDeviceBox + device));
        // Two boxes to a row: device 3 goes to row 1, column 1. Six devices fill rows 0 to 2,
        // which leaves row 3 for the select-all box.
        boxes->addWidget(box, device / 2, device % 2);
    }
    // Disabling stops only the operator; setChecked still works on the box, so
    // OnBnClickedSelectAll has to clear it again.
    DeviceBox(this, kDevicePa)->setEnabled(false);
    auto* selectAll = new QCheckBox(QString::fromUtf8("全选"), this);
    selectAll->setObjectName(QString::number(kSelectAllBox));
    boxes->addWidget(selectAll, 3, 0);
    connect(selectAll, &QCheckBox::clicked, this, &CTestDevConf::OnBnClickedSelectAll);

    auto* ok = new QPushButton(QString::fromUtf8("确定"), this);
    ok->setObjectName(QString::number(kOkButton));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QString::fromUtf8("取消"), this);
    cancel->setObjectName(QString::number(kCancelButton));
    connect(ok, &QPushButton::clicked, this, &CTestDevConf::OnBnClickedOk);
    connect(cancel, &QPushButton::clicked, this, &CTestDevConf::OnBnClickedCancel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addStretch();
    layout->addLayout(buttons);
}

void CTestDevConf::OnBnClickedSelectAll()
{
    // Works both ways, overwriting single ticks. Nothing runs back: clearing one device later
    // leaves the select-all box ticked.
    const bool ticked = findChild<QCheckBox*>(QString::number(kSelectAllBox))->isChecked();
    for (int device = 0; device < kCommStabDeviceCount; ++device)
        DeviceBox(this, device)->setChecked(ticked);
    // PA cannot be tested.
    DeviceBox(this, kDevicePa)->setChecked(false);
}

void CTestDevConf::OnBnClickedOk()
{
    std::array<bool, kCommStabDeviceCount> ticked{};
    for (int device = 0; device < kCommStabDeviceCount; ++device)
        ticked[device] = DeviceBox(this, device)->isChecked();
    // Ticking 02 and 04 passes true at indexes 1 and 3. On refusal the ticks stay for the operator
    // to correct.
    if (!StoreTestDevices(ticked)) {
        platform::ShowMessage(kNoDevicesChosenText);
        return;
    }
    QDialog::accept();
}

void CTestDevConf::OnBnClickedCancel()
{
    KeepTestDevicesOnCancel();
    // Named in full, because plain reject() is the override below and would call this method again
    // without end.
    QDialog::reject();
}

// Without this override, Escape and the close box would skip KeepTestDevicesOnCancel.
void CTestDevConf::reject()
{
    OnBnClickedCancel();
}
