/*
 * Drives the trade parameter dialog through its edits and buttons and checks which bytes reach the
 * shared g_tradeParams. The fixture fills that structure with 0xEE first, so a byte the dialog
 * left alone differs from the default bytes. After a press, FieldBytes reads one field back
 * through the TradeParamFields() table, whose order kDefaultBytes and the wrong-count cases must
 * follow.
 */
#include "app/setparamdlg.h"

#include <QLineEdit>
#include <QPushButton>

#include <cstring>
#include <vector>

#include "windowfixture.h"

namespace apptest {
namespace {

using Bytes = std::vector<unsigned char>;

// Copies one field under the lock, so the caller compares a snapshot. It takes g_tradeParamsMutex
// itself; call it while the mutex is free, with an index below kTradeParamFieldCount.
Bytes FieldBytes(int index)
{
    const TradeParamField& field = TradeParamFields()[index];
    std::lock_guard lock(g_tradeParamsMutex);
    const unsigned char* p = field.field(g_tradeParams);
    return Bytes(p, p + field.bytes);
}

// What the default texts give, field by field in the dialog's order.
const std::vector<Bytes> kDefaultBytes = {
    {0xB1, 0xB1, 0xBE, 0xA9, 0xB1, 0xB1, 0xBE, 0xA9},
    {0x11, 0x01},
    {0x00, 0x00, 0x00, 0x00},
    {0x04},
    {0x00, 0x00, 0x00, 0x01},
    {0x00, 0x01},
    {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99},
    {0x01, 0x02, 0x03},
    {0x88},
};

class SetParamTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the fill also covers anything written while
    // the dialog was constructed.
    SetParamTest()
    {
        std::lock_guard lock(g_tradeParamsMutex);
        std::memset(&g_tradeParams, 0xEE, sizeof g_tradeParams);
        dialog.show();
    }

    // Widgets are found by their control id in decimal as object name. An id that has no edit
    // gives null, so pass the id of a QLineEdit.
    QLineEdit* Edit(int id) { return dialog.findChild<QLineEdit*>(QString::number(id)); }
    void Press(int id) { dialog.findChild<QPushButton*>(QString::number(id))->click(); }

    QApplication& app = Application();  // before any widget
    testsupport::MessageRecorder messages;
    CSetParamDlg dialog;
};

TEST_F(SetParamTest, TheDefaultTextsGiveTheDefaultBytes)
{
    EXPECT_EQ(dialog.windowTitle().toStdString(), "设置交易参数");
    EXPECT_EQ(Edit(kCtlCirculationStateEdit)->text().toStdString(), "");
    Press(kCtlOk);
    EXPECT_TRUE(messages.texts().empty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    for (int i = 0; i < kTradeParamFieldCount; ++i)
        EXPECT_EQ(FieldBytes(i), kDefaultBytes[i]) << TradeParamFields()[i].label;
    // Only the field's own bytes are written.
    std::lock_guard lock(g_tradeParamsMutex);
    // The network number takes two bytes, 11 01; index 2 is the first byte behind them and must
    // keep the fill.
    EXPECT_EQ(g_tradeParams.networkNo[2], 0xEE);
}

TEST_F(SetParamTest, AWrongCountStopsAtItsFieldAfterTheFieldsBeforeItAreStored)
{
    struct Case {
        int id;
        const char* text;
        const char* message;
    };
    // One wrong text in each field, in the dialog's order.
    const Case cases[] = {
        {kCtlObuDivFactorEdit, "B1 B1 BE A9", "请输入8字节的一级分散因子"},
        {kCtlNetworkEdit, "1101", "请输入2字节的收费路网号"},
        {kCtlTradeSequenceEdit, "00  00 00 00", "请输入4字节的交易顺序号"},  // two blanks: an empty value
        {kCtlLaneEdit, "04 05", "请输入1字节的收费车道号"},
        {kCtlAmountEdit, "", "请输入4字节的交易金额"},
        {kCtlStationEdit, "00 01 02", "请输入2字节的收费站号"},
        {kCtlMarkStationEdit, "11 22", "请输入9字节的标识站"},
        {kCtlStaffEdit, "01 02", "请输入3字节的员工号"},
        {kCtlShiftEdit, "8 8", "请输入1字节的班次"},
    };
    // One field is wrong per round and the others keep their default texts. With wrong = 2, fields
    // 0 and 1 hold their defaults afterwards and fields 2 to 8 are still 0xEE.
    for (int wrong = 0; wrong < kTradeParamFieldCount; ++wrong) {
        const Case& c = cases[wrong];
        ASSERT_EQ(c.id, TradeParamFields()[wrong].id);
        {
            // The block frees the mutex before OK is pressed and FieldBytes locks it again.
            std::lock_guard lock(g_tradeParamsMutex);
            std::memset(&g_tradeParams, 0xEE, sizeof g_tradeParams);
        }
        CSetParamDlg fresh;
        fresh.show();
        fresh.findChild<QLineEdit*>(QString::number(c.id))->setText(QString::fromUtf8(c.text));
        // The recorder collects over all rounds, so one new message is counted from here.
        const size_t before = messages.texts().size();
        fresh.findChild<QPushButton*>(QString::number(kCtlOk))->click();
        ASSERT_EQ(messages.texts().size(), before + 1) << c.text;
        EXPECT_EQ(messages.texts().back(), c.message);
        EXPECT_TRUE(fresh.isVisible()) << "the dialog stays open";
        for (int i = 0; i < kTradeParamFieldCount; ++i) {
            const Bytes unchanged(static_cast<size_t>(TradeParamFields()[i].bytes), 0xEE);
            EXPECT_EQ(FieldBytes(i), i < wrong ? kDefaultBytes[i] : unchanged) << c.message << ", field " << i;
        }
    }
}

TEST_F(SetParamTest, TrailingBlanksEmptyOneByteFieldsAndOddDigitsAreTaken)
{
    Edit(kCtlNetworkEdit)->setText("11 01   ");
    // Empty text counts as one value, 0, which suits a one-byte field; the four-byte amount is
    // refused when empty.
    Edit(kCtlLaneEdit)->setText("");
    Edit(kCtlShiftEdit)->setText("1G");  // a non-digit counts as 0
    // A group keeps its last two digits: 123 gives 23, and the single 4 gives 04.
    Edit(kCtlStaffEdit)->setText("123 4 ff");
    Press(kCtlOk);
    EXPECT_TRUE(messages.texts().empty());
    EXPECT_EQ(FieldBytes(1), (Bytes{0x11, 0x01}));
    EXPECT_EQ(FieldBytes(3), (Bytes{0x00}));
    EXPECT_EQ(FieldBytes(8), (Bytes{0x10}));
    EXPECT_EQ(FieldBytes(7), (Bytes{0x23, 0x04, 0xFF}));
}

TEST_F(SetParamTest, CancelChangesNothing)
{
    Edit(kCtlNetworkEdit)->setText("22 02");
    Press(kCtlCancel);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Still the fill: neither the typed 22 02 nor the default 11 01 was stored.
    EXPECT_EQ(FieldBytes(1), (Bytes{0xEE, 0xEE}));
}

TEST_F(SetParamTest, ItReopensWithTheDefaultsNotWithTheStoredValues)
{
    Edit(kCtlNetworkEdit)->setText("22 02");
    Press(kCtlOk);
    EXPECT_EQ(FieldBytes(1), (Bytes{0x22, 0x02}));
    // The structure holds 22 02 by now, so 11 01 can come from the dialog's own defaults alone.
    CSetParamDlg again;
    EXPECT_EQ(again.findChild<QLineEdit*>(QString::number(kCtlNetworkEdit))->text().toStdString(), "11 01");
}

}  // namespace
}  // namespace apptest
