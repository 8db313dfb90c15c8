/*
 * Checks the counting and frame rules of the communication stability test without a window or a
 * device. Sending a frame raises cells in the column of sent frames, and an answer raises cells in
 * the other columns by its device and result code. Counts, send totals and the chosen devices are
 * global, so the fixture clears them around each test. CountSentFrame and CountReply take a
 * callback for showing raised cells, which may be null. The remaining tests cover the filler
 * choice, the interval text and the device dialog.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <string>
#include <tuple>
#include <vector>

#include "benchdialogs/stability/commstabcounts.h"
#include "benchdialogs/stability/commstabframe.h"

namespace {

using Bytes = std::vector<unsigned char>;
using Rows = std::array<bool, kCommStabDeviceCount>;
// A count table as numbers: [column][device].
using Table = std::array<std::array<uint32_t, kCommStabDeviceCount>, kCommStabColumnCount>;

// Bytes not named stay zero, including those beyond the six devices.
TestDeviceBytes Devices(std::initializer_list<CommStabDevice> chosen)
{
    TestDeviceBytes devices{};
    for (CommStabDevice device : chosen)
        devices[device] = 1;
    return devices;
}

// Copies the counts cell by cell, which gives a consistent table only while no other thread is
// counting, as here.
Table CountsNow()
{
    Table table{};
    for (int column = 0; column < kCommStabColumnCount; ++column) {
        for (int device = 0; device < kCommStabDeviceCount; ++device)
            table[column][device] = g_nCommStabCounts[column][device].load();
    }
    return table;
}

class CommStabRulesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearCommStabCounts();
        for (auto& byte : g_byTestDevices)
            byte = 0;
        g_bTestDevicesSet = 0;
    }
    // Clearing afterwards as well keeps the global counts and device choice from reaching later
    // tests in the same program.
    void TearDown() override { SetUp(); }
};

TEST_F(CommStabRulesTest, EachDeviceChoiceRaisesTheSendNumOfTheDevicesOnTheFramesWay)
{
    // Any choice raises CTRL, and any choice other than CTRL alone raises RSU too, since the frame
    // passes through both. The local oscillator board also raises DBF, which lies on its way. PA
    // raises no row of its own, even when all six are chosen.
    const struct {
        TestDeviceBytes devices;
        Rows rows;  // CTRL, RSU, DBF, RF, PA, 本振板
    } cases[] = {
        {Devices({}), {false, false, false, false, false, false}},
        {Devices({kDeviceCtrl}), {true, false, false, false, false, false}},
        {Devices({kDeviceRsu}), {true, true, false, false, false, false}},
        {Devices({kDeviceDbf}), {true, true, true, false, false, false}},
        {Devices({kDeviceRf}), {true, true, false, true, false, false}},
        {Devices({kDevicePa}), {true, true, false, false, false, false}},
        {Devices({kDeviceLocalOsc}), {true, true, true, false, false, true}},
        {Devices({kDeviceCtrl, kDeviceRsu, kDeviceDbf, kDeviceRf, kDevicePa, kDeviceLocalOsc}),
         {true, true, true, true, false, true}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SendNumRows(c.devices), c.rows);

    // A byte beyond the six devices still reaches the controller and the RSU.
    TestDeviceBytes spare{};
    spare[9] = 1;
    EXPECT_EQ(SendNumRows(spare), (Rows{true, true, false, false, false, false}));
}

TEST_F(CommStabRulesTest, CountingASentFrameShowsEachRaisedCell)
{
    std::vector<std::tuple<int, int, uint32_t>> shown;
    const auto show = [&](CommStabColumn column, CommStabDevice device, uint32_t value) {
        shown.emplace_back(column, device, value);
    };
    // Choosing RF raises three cells, CTRL, RSU and RF. The callback gets them in device order
    // with the value after the raise, so the second frame shows 2.
    CountSentFrame(Devices({kDeviceRf}), show);
    CountSentFrame(Devices({kDeviceRf}), show);
    const std::vector<std::tuple<int, int, uint32_t>> expected = {
        {kColumnSendNum, kDeviceCtrl, 1}, {kColumnSendNum, kDeviceRsu, 1}, {kColumnSendNum, kDeviceRf, 1},
        {kColumnSendNum, kDeviceCtrl, 2}, {kColumnSendNum, kDeviceRsu, 2}, {kColumnSendNum, kDeviceRf, 2},
    };
    EXPECT_EQ(shown, expected);
}

TEST_F(CommStabRulesTest, AnAnswerCountsForItsDeviceByItsResultCode)
{
    // After 48 03 come the device, numbered from 1, and the result code. Each answer from devices
    // 1 to 6 counts in column 1; result 1 also counts in column 2 and result 2 in column 3. So 48
    // 03 04 02 raises row 3 in columns 1 and 3, while results 0 and 7 raise column 1 alone. An
    // answer cut before its result still counts as received; without a device, or with device 0 or
    // 7, nothing counts.
    const struct {
        const char* what;
        Bytes frame;
        Table expected;
    } cases[] = {
        {"48 03 02 01", {0xFF, 0xFF, 0x80, 0x48, 0x03, 0x02, 0x01, 0xCA, 0xFF}, Table{{{0, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}}}},
        {"48 03 02 00", {0xFF, 0xFF, 0x80, 0x48, 0x03, 0x02, 0x00, 0xCB, 0xFF}, Table{{{0, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0}, {}, {}}}},
        {"48 03 04 02", {0xFF, 0xFF, 0x80, 0x48, 0x03, 0x04, 0x02, 0xCF, 0xFF}, Table{{{}, {0, 0, 0, 1, 0, 0}, {}, {0, 0, 0, 1, 0, 0}}}},
        {"48 03 05 01 (PA)", {0xFF, 0xFF, 0x80, 0x48, 0x03, 0x05, 0x01, 0xCF, 0xFF}, Table{{{}, {0, 0, 0, 0, 1, 0}, {0, 0, 0, 0, 1, 0}, {}}}},
        {"48 03 01 07", {0xFF, 0xFF, 0x80, 0x48, 0x03, 0x01, 0x07, 0xCD, 0xFF}, Table{{{}, {1, 0, 0, 0, 0, 0}, {}, {}}}},
        {"48 03 07 01", {0xFF, 0xFF, 0x80, 0x48, 0x03, 0x07, 0x01, 0xCD, 0xFF}, Table{}},
        {"48 03 00 01", {0xFF, 0xFF, 0x80, 0x48, 0x03, 0x00, 0x01, 0xCA, 0xFF}, Table{}},
        {"48 04 02 01", {0xFF, 0xFF, 0x80, 0x48, 0x04, 0x02, 0x01, 0xCD, 0xFF}, Table{}},
        {"one start byte", {0xFF, 0x80, 0x48, 0x03, 0x06, 0x02, 0xCF, 0xFF}, Table{{{}, {0, 0, 0, 0, 0, 1}, {}, {0, 0, 0, 0, 0, 1}}}},
        {"cut before its result code", {0xFF, 0xFF, 0x80, 0x48, 0x03, 0x03}, Table{{{}, {0, 0, 1, 0, 0, 0}, {}, {}}}},
        {"cut before its device", {0xFF, 0xFF, 0x80, 0x48, 0x03}, Table{}},
    };
    for (const auto& c : cases) {
        ClearCommStabCounts();
        CountReply(c.frame.data(), static_cast<int>(c.frame.size()), nullptr);
        EXPECT_EQ(CountsNow(), c.expected) << c.what;
    }
}

TEST_F(CommStabRulesTest, TheTestFrameCarriesTheDevicesAndAFillerOfFiveToTenBytes)
{
    const TestDeviceBytes devices = Devices({kDeviceCtrl, kDeviceRf});
    // Indexed by filler length, so it needs 11 places for lengths up to 10.
    std::array<int, 11> lengthsSeen{};
    for (const CommStabFiller filler : {CommStabFiller::All00, CommStabFiller::AllFF, CommStabFiller::Random}) {
        for (int i = 0; i < 300; ++i) {
            const CommStabFrame frame = BuildCommStabFrame(filler, devices);
            // The body has room to spare; only its first length bytes belong to the frame.
            const Bytes body(frame.body.begin(), frame.body.begin() + frame.length);
            // The bytes 38 03 are followed by twelve device bytes, so CTRL stands at index 2 and
            // RF at index 5.
            ASSERT_EQ(Bytes(body.begin(), body.begin() + 14),
                      (Bytes{0x38, 0x03, 0x01, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}));
            // Byte 14 gives the filler length n, and the frame is 15 + n bytes long, from 20 to
            // 25. The range is asserted before n is used as an index below.
            const int n = body[14];
            ASSERT_GE(n, 5);
            ASSERT_LE(n, 10);
            ASSERT_EQ(frame.length, 15 + n);
            ++lengthsSeen[n];
            // Random filler must not contain 0xFF, the value that also marks the start of a frame.
            const Bytes fillerBytes(body.begin() + 15, body.end());
            if (filler == CommStabFiller::All00)
                EXPECT_EQ(fillerBytes, Bytes(n, 0x00));
            else if (filler == CommStabFiller::AllFF)
                EXPECT_EQ(fillerBytes, Bytes(n, 0xFF));
            else
                EXPECT_EQ(std::count(fillerBytes.begin(), fillerBytes.end(), 0xFF), 0);
        }
    }
    // With 900 frames built, a length that never occurs points to a wrong range rather than to
    // chance.
    for (int n = 5; n <= 10; ++n)
        EXPECT_GT(lengthsSeen[n], 0) << "filler length " << n << " never drawn";
}

TEST_F(CommStabRulesTest, TheAutomaticTestPicksAmongTheTickedFillers)
{
    using F = CommStabFiller;
    // The ticks add 1, 3 and 5, so each combination has its own sum: the pairs give 4, 6 and 8,
    // and all three give 9.
    EXPECT_EQ(AutoTestChoiceSum(false, false, false), 0);
    EXPECT_EQ(AutoTestChoiceSum(true, false, false), 1);
    EXPECT_EQ(AutoTestChoiceSum(false, true, false), 3);
    EXPECT_EQ(AutoTestChoiceSum(false, false, true), 5);
    EXPECT_EQ(AutoTestChoiceSum(true, true, true), 9);

    // The random number is reduced modulo the number of ticked fillers, which are taken in the
    // order 00, FF, random. With sum 8 the random number 2 gives 2 % 2 = 0 and so AllFF. Sum 0,
    // nothing ticked, picks among all three just as 9 does.
    const struct {
        int sum;
        std::vector<F> byRandom;  // the pick for random numbers 0, 1, 2, ...
    } cases[] = {
        {0, {F::All00, F::AllFF, F::Random, F::All00}},
        {9, {F::All00, F::AllFF, F::Random, F::All00}},
        {1, {F::All00, F::All00, F::All00}},
        {3, {F::AllFF, F::AllFF, F::AllFF}},
        {5, {F::Random, F::Random, F::Random}},
        {4, {F::All00, F::AllFF, F::All00}},
        {6, {F::All00, F::Random, F::All00}},
        {8, {F::AllFF, F::Random, F::AllFF}},
    };
    for (const auto& c : cases) {
        for (size_t random = 0; random < c.byRandom.size(); ++random)
            EXPECT_EQ(PickAutoTestFiller(c.sum, static_cast<int>(random)), c.byRandom[random])
                << "sum " << c.sum << ", random " << random;
    }
}

TEST_F(CommStabRulesTest, TheIntervalIsTheLeadingNumberOfItsText)
{
    // Leading blanks and a plus sign are accepted, and reading stops at the first character that
    // is no digit. An empty text gives the default of 1000, whereas a text without a number gives
    // 0. Negative values become 0 and values too large become INT_MAX.
    const struct {
        const char* text;
        int ms;
    } cases[] = {
        {"", 1000}, {"600", 600}, {"0", 0}, {"abc", 0}, {"25ms", 25}, {"  40", 40},
        {"+7", 7},  {"-5", 0},    {"-", 0}, {"99999999999999", INT_MAX},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AutoTestIntervalMs(c.text), c.ms) << '"' << c.text << '"';
}

TEST_F(CommStabRulesTest, ASendTotalStartsAgainAtZeroAfterTenMillion)
{
    // Index 1 belongs to AllFF. The total still reaches 10000000, and the next frame brings 0, not
    // 1. The totals of the other fillers stay untouched.
    g_nCommStabSendTotals[1] = 9999999;
    EXPECT_EQ(RaiseSendTotal(CommStabFiller::AllFF), 10000000u);
    EXPECT_EQ(RaiseSendTotal(CommStabFiller::AllFF), 0u);
    EXPECT_EQ(RaiseSendTotal(CommStabFiller::AllFF), 1u);
    EXPECT_EQ(g_nCommStabSendTotals[0].load(), 0u);
    EXPECT_EQ(g_nCommStabSendTotals[2].load(), 0u);
}

TEST_F(CommStabRulesTest, ClearingZeroesTheTotalsAndEveryCount)
{
    g_nCommStabSendTotals[2] = 5;
    // The sent frame and the answer with result 2 fill cells in three columns, so the clearing has
    // something to remove in each.
    CountSentFrame(Devices({kDeviceLocalOsc}), nullptr);
    const Bytes answer = {0xFF, 0xFF, 0x80, 0x48, 0x03, 0x06, 0x02, 0xCF, 0xFF};
    CountReply(answer.data(), static_cast<int>(answer.size()), nullptr);
    ClearCommStabCounts();
    EXPECT_EQ(CountsNow(), Table{});
    EXPECT_EQ(g_nCommStabSendTotals[2].load(), 0u);
}

TEST_F(CommStabRulesTest, TheDeviceDialogStoresItsSixBoxesAndMarksTheChoice)
{
    g_byTestDevices[8] = 1;  // left by nothing the dialog shows; cleared all the same
    // The result is true when at least one box is ticked.
    EXPECT_TRUE(StoreTestDevices({false, false, false, true, false, true}));
    EXPECT_EQ(TestDevicesNow(), Devices({kDeviceRf, kDeviceLocalOsc}));
    EXPECT_EQ(g_bTestDevicesSet.load(), 1);

    // None ticked: the choice counts as made, and the dialog stays open.
    EXPECT_FALSE(StoreTestDevices({}));
    EXPECT_EQ(TestDevicesNow(), TestDeviceBytes{});
    EXPECT_EQ(g_bTestDevicesSet.load(), 1);
    EXPECT_FALSE(AnyTestDeviceChosen());

    // On cancel the mark follows the stored devices: it is cleared when none is chosen and set
    // when one is, whatever it was before.
    KeepTestDevicesOnCancel();
    EXPECT_EQ(g_bTestDevicesSet.load(), 0);
    g_byTestDevices[kDeviceCtrl] = 1;
    KeepTestDevicesOnCancel();
    EXPECT_EQ(g_bTestDevicesSet.load(), 1);
}

}  // namespace
