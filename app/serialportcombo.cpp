/*
 * Opening the list first rebuilds the tool tips and then lets the base class show it. Old tips are
 * wiped before new ones are set, so an adapter unplugged since the last opening leaves none
 * behind; ports without a matching item are skipped.
 */
#include "app/serialportcombo.h"

#include "link/seriallink.h"

void SerialPortCombo::showPopup()
{
    ShowDevices();
    QComboBox::showPopup();
}

void SerialPortCombo::ShowDevices()
{
    // A COM with no device behind it names none.
    for (int index = 0; index < count(); ++index)
        setItemData(index, QVariant(), Qt::ToolTipRole);
    for (const rsulink::SerialPortEntry& entry : rsulink::SerialPortList()) {
        const int index = findText(QString::fromStdString(entry.name));
        if (index >= 0)
            setItemData(index, QString::fromStdString(entry.device), Qt::ToolTipRole);
    }
}
