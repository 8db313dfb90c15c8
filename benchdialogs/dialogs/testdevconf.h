#pragma once

#include <QDialog>

// Dialog 139 "测试设备配置": which devices the interface-stability test
// frames name. Every opening starts with all boxes clear.
class CTestDevConf : public QDialog {
    Q_OBJECT
public:
    enum ControlId : int {
        kDialogId = 139,
        kOkButton = 1,
        kCancelButton = 2,
        kFirstDeviceBox = 1140,  // 1140 to 1145: devices 01 to 06
        kPaBox = 1144,
        kSelectAllBox = 1146,
    };

    explicit CTestDevConf(QWidget* parent = nullptr);

    void OnBnClickedOk();
    void OnBnClickedCancel();
    void OnBnClickedSelectAll();

    // Escape and the close box are "取消".
    void reject() override;
};
