#pragma once

#include <QComboBox>

// The serial port list: each COM item's tool tip names the device that COM
// opens. Adapters come and go while the bench runs, so the devices are
// looked up again each time the list opens, as the connect looks them up.
class SerialPortCombo : public QComboBox {
public:
    using QComboBox::QComboBox;

    void showPopup() override;

private:
    void ShowDevices();
};
