/*
 * Checks the TAC calculator dialog: the values it opens with, its answers against known ones, its
 * refusals, and its agreement with the lane's check and the TAC test. A transaction goes into the
 * shared g_tradeTacRecord before a dialog is built, because the form is filled from it on opening;
 * Type then replaces single inputs. Calculate presses the button, and the outcome is read from the
 * TAC edit, the recorded messages and the trade type left in the record. The key comes from a
 * Config.ini in a temporary folder, and tests that need an answer call LoadLibrary first.
 */
#include "benchdialogs/dialogs/caltacdlg.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "perftest/samplestores.h"
#include "benchdialogs/tac/expectedtac.h"
#include "engine/trade/cardchecks.h"
#include "framelog/logfiles.h"
#include "platform/cryptodll.h"
#include "protocol/records.h"
#include "protocol/tradetacrecord.h"
#include "support/messagerecorder.h"
#include "support/tempworkdir.h"
#include "tests/benchdialogs/dialogs/dialogapplication.h"

using namespace engine::trade;
using namespace perftest;

namespace {

using Bytes = std::vector<unsigned char>;
using Texts = std::vector<std::string>;

// Known answers under the key 8E2B5C71F03A94D6 1C47A9E2385DB60F for the
// calculator's opening inputs (amount 00 00 00 01, terminal six 37, serial
// 0, time 20 12 11 13 16 58 30), computed apart from the bench with
// OpenSSL's des-cbc and des-ede (see the TAC computation's own tests).
const char* const kKey = "8E2B5C71F03A94D61C47A9E2385DB60F";
// The answer for id 09, which takes all the inputs. kMacTac is the answer for the other ids tried
// here, which depends on the trade time but not on amount, terminal or serial.
const char* const kChainTac = "86 cb f3 7f";
const char* const kMacTac = "28 53 3a bf";

// Control ids; in decimal they are the object names by which Text and Type find the edits.
enum Edit : int { kTerminal = 1061, kAmount = 1005, kSerial = 1006, kTime = 1018, kId = 1019, kTac = 1028 };

// Replaces the whole record in one locked step. Call it before building the dialog, since an open
// form is not filled again by it.
void SetRecord(const TradeTacRecord& record)
{
    std::lock_guard lock(g_tradeTacMutex);
    g_tradeTacRecord = record;
}

// Returns a copy, so the caller can look at a field after the lock has been released.
TradeTacRecord Record()
{
    std::lock_guard lock(g_tradeTacMutex);
    return g_tradeTacRecord;
}

// Copies as many bytes as each argument holds, without comparing with the arrays of the record.
// Pass 4 bytes of amount, 6 of terminal number, 4 of serial and 7 of time.
TradeTacRecord RecordOf(const Bytes& amount, unsigned char type, const Bytes& terminal, const Bytes& serial,
                        const Bytes& time)
{
    TradeTacRecord record;
    std::copy(amount.begin(), amount.end(), record.amount);
    record.tradeType = type;
    std::copy(terminal.begin(), terminal.end(), record.psamTerminalNo);
    std::copy(serial.begin(), serial.end(), record.psamTradeSerial);
    std::copy(time.begin(), time.end(), record.tradeTime);
    return record;
}

// The calculator's opening inputs, as a record.
TradeTacRecord OpeningRecord(unsigned char type)
{
    return RecordOf({0, 0, 0, 1}, type, Bytes(6, 0x37), {0, 0, 0, 0}, {0x20, 0x12, 0x11, 0x13, 0x16, 0x58, 0x30});
}

class CalcTacDialogTest : public ::testing::Test {
protected:
    // The record and the log state outlive a test, so they are reset here and again in the
    // destructor; otherwise the last transaction of one test would fill the form of the next.
    CalcTacDialogTest()
    {
        dialogtest::Application();
        framelog::ResetLogState();
        SetRecord(TradeTacRecord{});
        dir_.WriteFile("Config.ini", std::string("[TAC]\ntac_key=") + kKey + "\n");
    }
    ~CalcTacDialogTest() override
    {
        SetRecord(TradeTacRecord{});
        framelog::ResetLogState();
    }

    // Expects no message at all so far, so call it before any step that may raise one. A failing
    // ASSERT leaves this helper, not the test that called it.
    void LoadLibrary()
    {
        LoadCryptoDll();
        ASSERT_EQ(messages_.texts(), Texts{});
        ASSERT_NE(g_pfnSingleDES, nullptr);
    }

    static std::string Text(CCalTACDlg& dialog, int id)
    {
        return dialog.findChild<QLineEdit*>(QString::number(id))->text().toStdString();
    }
    static void Type(CCalTACDlg& dialog, int id, const std::string& text)
    {
        dialog.findChild<QLineEdit*>(QString::number(id))->setText(QString::fromStdString(text));
    }
    static void Calculate(CCalTACDlg& dialog)
    {
        dialog.findChild<QPushButton*>(QString::number(CCalTACDlg::kCalcButton))->click();
    }

    testsupport::TempWorkDir dir_;
    testsupport::MessageRecorder messages_;
};

// Declared first: once a test loads the library it stays loaded for the
// process.
TEST_F(CalcTacDialogTest, WithoutTheCryptoLibraryNothingIsComputed)
{
    if (g_pfnSingleDES)
        GTEST_SKIP() << "the library was loaded by an earlier test of this process";
    // Record and key are both in place, so the missing library is the one thing that can stop the
    // calculation.
    SetRecord(OpeningRecord(0x10));
    CCalTACDlg dialog;
    Calculate(dialog);
    EXPECT_EQ(messages_.texts(), Texts{"加密库未加载，无法计算TAC"});
    EXPECT_EQ(Text(dialog, kTac), "");
}

TEST_F(CalcTacDialogTest, BeforeAnyTransactionTheFormShowsTheBenchsStartValues)
{
    TradeTacRecord record;
    // The character '7' is the byte 0x37, which the form shows as 37.
    std::memset(record.psamTerminalNo, '7', sizeof record.psamTerminalNo);
    SetRecord(record);
    CCalTACDlg dialog;
    EXPECT_EQ(dialog.objectName(), "134");
    EXPECT_EQ(Text(dialog, kTerminal), "37 37 37 37 37 37");
    EXPECT_EQ(Text(dialog, kAmount), "00 00 00 00");
    EXPECT_EQ(Text(dialog, kSerial), "00 00 00 00");
    EXPECT_EQ(Text(dialog, kTime), "00 00 00 00 00 00 00");
    EXPECT_EQ(Text(dialog, kId), "17");
    EXPECT_EQ(Text(dialog, kTac), "");
    EXPECT_TRUE(messages_.texts().empty());
}

TEST_F(CalcTacDialogTest, TheFormShowsTheLastTransactionWithItsTradeTypeNormalised)
{
    const std::map<unsigned char, std::string> shown = {{0x10, "09"}, {0x09, "09"}, {0x00, "17"}, {0x17, "17"},
                                                        {0xAB, "17"}};
    for (const auto& [type, text] : shown) {
        // The bytes mix leading zeros and letters, so the form must keep both digits of 01 and
        // write 0xAB as ab.
        SetRecord(RecordOf({0x00, 0x01, 0xAB, 0xCD}, type, {0x01, 0x02, 0x03, 0x0A, 0xFF, 0x37},
                           {0xDE, 0xAD, 0xBE, 0xEF}, {0x20, 0x26, 0x02, 0x14, 0x09, 0x30, 0x15}));
        CCalTACDlg dialog;
        EXPECT_EQ(Text(dialog, kTerminal), "01 02 03 0a ff 37");
        EXPECT_EQ(Text(dialog, kAmount), "00 01 ab cd");
        EXPECT_EQ(Text(dialog, kSerial), "de ad be ef");
        EXPECT_EQ(Text(dialog, kTime), "20 26 02 14 09 30 15");
        EXPECT_EQ(Text(dialog, kId), text) << int(type);
        // Opening the form also writes the normalised type back: a record with 0x10 holds 0x09
        // afterwards, one with 0xAB holds 0x17.
        EXPECT_EQ(Record().tradeType, text == "09" ? 0x09 : 0x17);
    }
}

TEST_F(CalcTacDialogTest, TheTacOfTheTypedInputsIsShown)
{
    LoadLibrary();
    SetRecord(OpeningRecord(0x10));
    CCalTACDlg dialog;
    // The record's 0x10 became 09 when the form opened, so the untouched inputs give the chain's
    // answer.
    Calculate(dialog);
    EXPECT_EQ(Text(dialog, kTac), kChainTac);

    // The id as typed decides: only 09 selects the chain, a typed 10 is not
    // normalised as a record's trade type is when the form opens.
    const std::map<std::string, std::string> byId = {{"09", kChainTac}, {"10", kMacTac}, {"17", kMacTac},
                                                     {"00", kMacTac},   {"Ff", kMacTac}};
    for (const auto& [id, tac] : byId) {
        // Four of the five ids share one answer, so the edit is emptied to keep a result of the
        // round before from passing as a new one.
        Type(dialog, kTac, "");
        Type(dialog, kId, id);
        Calculate(dialog);
        EXPECT_EQ(Text(dialog, kTac), tac) << id;
        // The id is kept as typed for the next opening, which normalises it.
        EXPECT_EQ(Record().tradeType, std::stoi(id, nullptr, 16)) << id;
    }
    EXPECT_TRUE(messages_.texts().empty());
}

TEST_F(CalcTacDialogTest, TheMacTakesOnlyTheTradeTimeTheChainEveryInput)
{
    LoadLibrary();
    const std::map<int, std::string> changes = {
        {kAmount, "00 00 00 02"}, {kTerminal, "37 37 37 37 37 38"}, {kSerial, "00 00 00 01"}};
    for (const auto& [edit, text] : changes) {
        // The form opens with id 17, so the first calculation of each round is the MAC, with one
        // input changed from the known case.
        SetRecord(OpeningRecord(0x17));
        CCalTACDlg dialog;
        Type(dialog, edit, text);
        Calculate(dialog);
        EXPECT_EQ(Text(dialog, kTac), kMacTac) << edit;
        // The same changed input under id 09 must move the answer away from the chain's known one.
        Type(dialog, kId, "09");
        Calculate(dialog);
        EXPECT_NE(Text(dialog, kTac), kChainTac) << edit;
    }
    SetRecord(OpeningRecord(0x17));
    CCalTACDlg dialog;
    Type(dialog, kTime, "20 12 11 13 16 58 31");
    Calculate(dialog);
    EXPECT_NE(Text(dialog, kTac), kMacTac);
    // Four bytes of two digits with three blanks between them make 4 * 2 + 3 = 11 characters, so a
    // TAC was really shown; an empty edit would have passed the check above.
    EXPECT_EQ(Text(dialog, kTac).size(), 11u);
}

TEST_F(CalcTacDialogTest, BadInputsAreRefusedWithTheFieldsMessage)
{
    LoadLibrary();
    struct Case {
        int edit;
        std::string text;
        Texts messages;
    };
    const std::string badSeparator = "输入格式不对，请重新输入！";
    // Length comes first: 00 00 00 0 has 10 characters instead of 11 and gives the length message
    // alone. 00100 00 01 has 11, but a digit where the first blank belongs, so it gives the
    // separator message and then the field's own. A bad digit between good separators gives the
    // field's message alone.
    const std::vector<Case> cases = {
        {kAmount, "00100 00 01", {badSeparator, "请输入4字节的消费金额"}},
        {kAmount, "00 00 00 0", {"消费金额输入长度错误"}},
        {kAmount, "00 00 00 011", {"消费金额输入长度错误"}},
        {kAmount, "00 00 00 0g", {"请输入4字节的消费金额"}},
        // A blank standing for a digit would have made a wrong byte.
        {kAmount, "00 00 00  1", {"请输入4字节的消费金额"}},
        {kAmount, "金额 00 00 01", {badSeparator, "请输入4字节的消费金额"}},
        {kAmount, "", {"消费金额输入长度错误"}},
        {kId, "9", {"算法标识输入长度错误"}},
        {kId, "x9", {"请输入1字节的算法标识"}},
        {kTerminal, "37 37 37 37 37", {"PSAM卡终端机编号输入长度错误"}},
        {kTerminal, "37 37 37 37 37 3Z", {"请输入6字节的PSAM卡终端机编号"}},
        {kSerial, "00 00 00", {"PSAM交易序号输入长度错误"}},
        {kSerial, "00 00 00 0-", {"请输入4字节的PSAM交易序号"}},
        {kTime, "20 12 11 13 16 58", {"交易时间输入长度错误"}},
        {kTime, "20 12 11 13 16 58 3 ", {"请输入7字节的交易时间"}},
        {kTime, "20-12 11 13 16 58 30", {badSeparator, "请输入7字节的交易时间"}},
    };
    for (const Case& c : cases) {
        SetRecord(OpeningRecord(0x09));
        CCalTACDlg dialog;
        // A marker that no calculation gives: a refused press must leave the old TAC text
        // standing, not clear it.
        Type(dialog, kTac, "unchanged");
        // Differs from the 09 in the record, so the record tells whether the id was stored. It is
        // typed before the case's own text, which replaces it when the case is about the id.
        Type(dialog, kId, "10");
        Type(dialog, c.edit, c.text);
        // A recorder for this case alone, so the expected list holds the messages of one press.
        testsupport::MessageRecorder messages;
        Calculate(dialog);
        EXPECT_EQ(messages.texts(), c.messages) << c.edit << " '" << c.text << "'";
        EXPECT_EQ(Text(dialog, kTac), "unchanged") << c.edit << " '" << c.text << "'";
        // An id that passed is stored before a later field fails; checked in
        // the order amount, id, terminal, serial, time.
        const bool idReached = c.edit != kAmount && c.edit != kId;
        EXPECT_EQ(Record().tradeType, idReached ? 0x10 : 0x09) << c.edit << " '" << c.text << "'";
    }
}

TEST_F(CalcTacDialogTest, WithoutATacKeyNothingIsComputed)
{
    LoadLibrary();
    // Replaces the fixture's file before the dialog is built. Library and record are in order, so
    // the key line alone decides the outcome.
    dir_.WriteFile("Config.ini", "[TAC]\ntac_key=\n");
    SetRecord(OpeningRecord(0x09));
    CCalTACDlg dialog;
    Calculate(dialog);
    EXPECT_EQ(messages_.texts(), Texts{"未设置TAC密钥，无法计算TAC"});
    EXPECT_EQ(Text(dialog, kTac), "");
}

// One transaction's inputs through the lane's TAC check, the TAC test and the
// calculator: one TAC, whatever the trade type.
TEST_F(CalcTacDialogTest, TheCheckTheTestAndTheCalculatorGiveOneTac)
{
    LoadLibrary();
    const Bytes amount = {0x00, 0x00, 0x27, 0x10};
    const Bytes terminal = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66};
    const Bytes serial = {0x00, 0x01, 0xE2, 0x40};
    const Bytes time = {0x20, 0x26, 0x02, 0x14, 0x09, 0x30, 0x15};
    // The first two types go through the chain, the last two through the MAC.
    for (unsigned char type : {0x10, 0x09, 0x00, 0x17}) {
        // The calculator, filled as the frame log's B5 and C6 decodes leave
        // the record.
        SetRecord(RecordOf(amount, type, terminal, serial, time));
        CCalTACDlg dialog;
        Calculate(dialog);
        const std::string shown = Text(dialog, kTac);
        ASSERT_EQ(shown.size(), 11u);
        Bytes tac;
        // Each byte takes three characters, two digits and a blank, so i runs over 0, 3, 6 and 9
        // and gives four bytes.
        for (size_t i = 0; i < shown.size(); i += 3)
            tac.push_back(static_cast<unsigned char>(std::stoi(shown.substr(i, 2), nullptr, 16)));
        // Fixed answers, since three computations that agree could still share one mistake.
        EXPECT_EQ(tac, (type == 0x10 || type == 0x09 ? Bytes{0xA7, 0x84, 0xDA, 0xA9} : Bytes{0xFE, 0x24, 0xB2, 0x6D}));

        // The check of the lane: B5 and the C6 sent.
        g_b5Record = B5Record{};
        // The type goes in as the transaction had it, 0x10 for instance, not as the 09 the form
        // made of it; the check must choose the same computation from the raw value. The sample
        // below gets the raw type too.
        g_b5Record.bytes[B5Record::tradeType] = type;
        std::copy(terminal.begin(), terminal.end(), g_b5Record.bytes + B5Record::psamTerminalNo);
        std::copy(serial.begin(), serial.end(), g_b5Record.bytes + B5Record::psamTradeSerial);
        std::copy(time.begin(), time.end(), g_b5Record.bytes + B5Record::tradeTime);
        std::copy(tac.begin(), tac.end(), g_b5Record.bytes + B5Record::tac);
        // The amount is the one input that the check takes from the C6 fields and not from the B5
        // record.
        std::copy(amount.begin(), amount.end(), g_byC6Fields + C6Pos::amount);
        EXPECT_EQ(CheckTac(), 0) << int(type);

        // The TAC test's sample of the same transaction.
        g_tacSamples.Clear();
        TacSample sample;
        std::copy(tac.begin(), tac.end(), sample.tac);
        std::copy(amount.begin(), amount.end(), sample.amount);
        std::copy(serial.begin(), serial.end(), sample.psamSerial);
        sample.algorithmId = type;
        std::copy(terminal.begin(), terminal.end(), sample.psamTerminalNo);
        std::copy(time.begin(), time.end(), sample.dateTime);
        g_tacSamples.Store(sample);
        EXPECT_EQ(ComputeExpectedTac(), 0);
        const auto expected = g_expectedTac.Get();
        EXPECT_EQ(Bytes(expected.begin(), expected.end()), tac) << int(type);
    }
    // These stores are shared by the process and the fixture does not reset them, so they are
    // emptied by hand for later tests.
    g_tacSamples.Clear();
    g_expectedTac.Clear();
    g_b5Record = B5Record{};
    std::fill(std::begin(g_byC6Fields), std::end(g_byC6Fields), 0);
}

}  // namespace
