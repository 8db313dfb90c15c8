/*
 * Checks how raw location and scan-zone frames become display texts. Each test passes frame bytes
 * to a Show function, then reads the texts back through ReadTradeResults.
 */
#include "engine/trade/traderesults.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine::trade;

namespace {

using Bytes = std::vector<unsigned char>;

// The texts outlive a single test, so they are cleared on both sides of each one.
class TradeResultsTest : public ::testing::Test {
protected:
    void SetUp() override { ClearTradeResults(); }
    void TearDown() override { ClearTradeResults(); }
};

TEST_F(TradeResultsTest, AShortLocationFrameLeavesTheEndValuesAsTheyWere)
{
    // Coordinates are signed, high byte first, in hundredths: 01 2C is 300, shown as 3.00, and 80
    // 00 is -32768, shown as -327.68.
    const Bytes full = {0xFF, 0xFF, 0x80, 0xBB, 0x00, 0x01, 0x2C, 0x80, 0x00, 0x00, 0x0A, 0x00, 0x14, 0x00, 0xFF};
    ShowLocationResult(full.data(), static_cast<int>(full.size()));
    TradeResultTexts results = ReadTradeResults();
    EXPECT_EQ(results.startX, "3.00");
    EXPECT_EQ(results.startY, "-327.68");
    EXPECT_EQ(results.endX, "0.10");
    EXPECT_EQ(results.endY, "0.20");

    // Nine bytes: the end values would lie before the frame. The start
    // values read 0 past the received length.
    const Bytes shortFrame = {0xFF, 0xFF, 0x80, 0xBB, 0x00, 0x00, 0x64, 0xDF, 0xFF};
    // Start Y takes the last two bytes, DF FF, which is -8193 or -81.93.
    ShowLocationResult(shortFrame.data(), static_cast<int>(shortFrame.size()));
    results = ReadTradeResults();
    EXPECT_EQ(results.startX, "1.00");
    EXPECT_EQ(results.startY, "-81.93");
    EXPECT_EQ(results.endX, "0.10");
    EXPECT_EQ(results.endY, "0.20");
}

TEST_F(TradeResultsTest, ScanZonesPastTheFrameReadAsZero)
{
    // The count byte 03 decides how many zones are listed: 01, then the closing FF, then 00 for
    // the byte past the end.
    const Bytes frame = {0xFF, 0xFF, 0x80, 0xBC, 0x03, 0x01, 0xFF};
    ShowScanZones(frame.data(), static_cast<int>(frame.size()));
    EXPECT_EQ(ReadTradeResults().scanZones, "扫描区域个数：3\r\n区域号：01 FF 00 ");

    // With a count of 0, the BC after it is not listed as a zone.
    const Bytes empty = {0xFF, 0xFF, 0x80, 0xBC, 0x00, 0xBC, 0xFF};
    ShowScanZones(empty.data(), static_cast<int>(empty.size()));
    EXPECT_EQ(ReadTradeResults().scanZones, "扫描区域个数：0\r\n区域号：");
}

}  // namespace
