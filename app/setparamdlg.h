#pragma once

#include <QDialog>

#include <array>
#include <string>

#include "protocol/tradeparams.h"

// One station parameter of the trade parameter dialog.
struct TradeParamField {
    int id;                   // its edit
    const char* label;
    int bytes;                // values the text must hold
    const char* defaultText;  // what the edit opens with
    const char* message;      // shown when the count is wrong
    unsigned char* (*field)(TradeParams& params);
};

inline constexpr int kTradeParamFieldCount = 9;

// In the order the dialog checks them.
const std::array<TradeParamField, kTradeParamFieldCount>& TradeParamFields();

// Stores the nine texts, each a row of blank-separated hex values, into
// g_tradeParams in the order of the fields, each as soon as it converts. At
// the first one whose count is wrong, shows its message and stops: the
// fields before it stay stored, it and those after it are unchanged. True
// when all nine were stored.
bool ApplyTradeParamTexts(const std::array<std::string, kTradeParamFieldCount>& texts);

// Dialog 133, "设置交易参数": the station parameters as hexadecimal text.
// It opens with the default texts, whatever the parameters hold.
class CSetParamDlg : public QDialog {
    Q_OBJECT
public:
    explicit CSetParamDlg(QWidget* parent = nullptr);

    void OnBnClickedOk();

private:
    void OnInitDialog();
};
