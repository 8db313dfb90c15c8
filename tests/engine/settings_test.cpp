/*
 * Loads settings from small ini files and checks what lands in the trade globals, the options
 * model and the two frame specs. A test writes its files into a temporary directory, calls
 * LoadConfig, and then looks at g_tradeParams and its companions or calls ReadCommDataSpec and
 * ReadDsrcTestSpec. The three files treat gaps differently: a missing Config.ini gives built-in
 * values but a missing key in it reads empty, zero or as a failure, while the other two fall back
 * key by key. The globals outlive a test, so the fixture resets them before the next one.
 */
#include "engine/settings/settings.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/settings/regioninstaller.h"
#include "engine/settings/settingsspec.h"
#include "framelog/logmessage.h"
#include "protocol/tradeparams.h"
#include "support/messagerecorder.h"
#include "support/tempworkdir.h"

using namespace engine::settings;

namespace {

// Takes the array by reference, so a pointer does not compile. The count is not checked against N
// and must not exceed it.
template <size_t N>
std::vector<unsigned char> Head(const unsigned char (&field)[N], size_t count)
{
    return std::vector<unsigned char>(field, field + count);
}

// Stops at N when a field has no terminator, so a completely filled field is still read within its
// bounds. The cast lets char and unsigned char fields share it.
template <typename Char, size_t N>
std::string Text(const Char (&field)[N])
{
    const char* text = reinterpret_cast<const char*>(field);
    return std::string(text, strnlen(text, N));
}

// A complete station section, enough for a load to succeed. Its values differ from the built-in
// ones, so a check shows which source was used. Text appended after it needs a section header of
// its own, or its keys would belong to this section.
const char kStationInfo[] =
    "[stationinfo]\n"
    "CardDivFactor=01 02 03 04 05 06 07 08\n"
    "OBUDivFactor=a1 a2 a3 a4 a5 a6 a7 a8\n"
    "net_num=36 01\n"
    "serial_num=00 00 01 02\n"
    "channel_num=A\n"
    "cost_money=00 00 10 00\n"
    "station_num=12 34\n"
    "sign_num=99 88 77 66 55 44 33 22 11\n"
    "staff_num=11 22 33\n"
    "class_num=05\n";

class LoadConfigTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_tradeParams = TradeParams{};
        // No load in these tests should result in -7, so finding it afterwards would mean the
        // period was never written.
        g_nCyclicPeriod = -7;
        g_nTradeInterval = 10;
        g_bReadTimeFlag = 0;
        // The files used here select items 0, 1 or 2, so a 5 after the load means the selection
        // was left alone.
        options.SelectRegionItem(5);
    }

    testsupport::TempWorkDir dir;
    // Collects the messages the load raises, which tells a silent failure from a reported one.
    testsupport::MessageRecorder messages;
    OptionsModel options;
};

TEST_F(LoadConfigTest, WithoutConfigIniTheBuiltInValuesLoad)
{
    // These four values are planted before the load, to show at the end of the test that it did
    // not overwrite them.
    g_nTradeInterval = 77;
    g_bReadTimeFlag = 1;
    std::strcpy(g_tradeParams.areaSign, "山西");
    std::strcpy(g_tradeParams.cardCheckNetworkId, "3601");

    ASSERT_EQ(LoadConfig(options), 0);

    const TradeParams& p = g_tradeParams;
    // The -7 from SetUp is gone: a missing file still writes the built-in values over what was
    // there.
    EXPECT_EQ(g_nCyclicPeriod, 1000);
    EXPECT_EQ(Head(p.networkNo, 2), (std::vector<unsigned char>{0x11, 0x01}));
    EXPECT_EQ(p.laneNo[0], 0x04);
    EXPECT_EQ(Head(p.obuDivFactor, 8), (std::vector<unsigned char>{0xB1, 0xB1, 0xBE, 0xA9, 0xB1, 0xB1, 0xBE, 0xA9}));
    EXPECT_EQ(Head(p.cpuDivFactor, 8), (std::vector<unsigned char>{0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88}));
    EXPECT_EQ(Head(p.tradeSequence, 4), (std::vector<unsigned char>{0, 0, 0, 0}));
    EXPECT_EQ(Head(p.amount, 4), (std::vector<unsigned char>{0, 0, 0, 1}));
    EXPECT_EQ(Head(p.stationNo, 2), (std::vector<unsigned char>{0x00, 0x01}));
    EXPECT_EQ(Head(p.markStation, 9),
              (std::vector<unsigned char>{0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99}));
    EXPECT_EQ(Head(p.staffNo, 3), (std::vector<unsigned char>{0x01, 0x02, 0x03}));
    EXPECT_EQ(p.shift[0], 0x88);
    EXPECT_EQ(Text(p.blackList), "0000000000000003");
    EXPECT_EQ(Text(p.greyList), "0000000000000001");
    EXPECT_EQ(p.wrfileFlag, 0);
    EXPECT_EQ(p.refileFlag, 0);
    EXPECT_EQ(p.recordNum, 5);
    EXPECT_EQ(p.intervalBst, 10);
    // Only a present Config.ini touches these.
    EXPECT_EQ(g_nTradeInterval, 77);
    EXPECT_EQ(g_bReadTimeFlag, 1);
    EXPECT_EQ(Text(p.areaSign), "山西");
    EXPECT_EQ(Text(p.cardCheckNetworkId), "3601");
    EXPECT_EQ(options.regionSelection, 5);
    EXPECT_TRUE(messages.texts().empty());
}

TEST_F(LoadConfigTest, APresentConfigIniIsReadAndConverted)
{
    // openlight_time stands in two sections on purpose: the 500 under TRANS must win over the 9
    // under COMMUNICATE, which proves that the section counts in the lookup.
    dir.WriteFile("Config.ini",
                  "; bench settings\n"
                  "[TRANS]\n"
                  "black_list=1234567890123456\n"
                  "gray_list=6543210987654321\n"
                  "interval_bst=20\n"
                  "openlight_time=500\n"
                  "sleep_time=30\n"
                  "read_timeflag=1\n"
                  "[AREA]\n"
                  "area_sign=山西\n"
                  "[ABNORMAL]\n"
                  "wrfileflag=2x\n"
                  "[REFLAG]\n"
                  "refileflag=1\n"
                  "recordnum=300\n"
                  "[COMMUNICATE]\n"
                  "openlight_time=9\n" +
                      std::string(kStationInfo));
    // Planted to be cleared. Without a Config.ini the network id survives a load, with one it
    // reads back empty.
    std::strcpy(g_tradeParams.cardCheckNetworkId, "3601");
    std::strcpy(g_tradeParams.cardCheckGreyPlate, "京A12345");

    ASSERT_EQ(LoadConfig(options), 0);

    const TradeParams& p = g_tradeParams;
    EXPECT_EQ(Text(p.blackList), "1234567890123456");
    EXPECT_EQ(Text(p.greyList), "6543210987654321");
    EXPECT_EQ(Text(p.areaSign), "山西");
    EXPECT_EQ(Text(p.cardCheckNetworkId), "");
    EXPECT_EQ(Text(p.cardCheckGreyPlate), "");
    EXPECT_EQ(p.intervalBst, 20);
    // "2x" is read up to the first character that is not a digit.
    EXPECT_EQ(p.wrfileFlag, 2);
    EXPECT_EQ(p.refileFlag, 1);
    // Only the low byte is kept: 300 - 256 = 44.
    EXPECT_EQ(p.recordNum, 300 & 0xFF);
    EXPECT_EQ(g_nCyclicPeriod, 500);
    EXPECT_EQ(g_nTradeInterval, 30);
    EXPECT_EQ(g_bReadTimeFlag, 1);
    // The region name in the file moves the selection from 5 to the item of that name.
    EXPECT_EQ(options.regionSelection, 2);
    EXPECT_EQ(options.regionText, "山西");

    // CardDivFactor fills the CPU factor, OBUDivFactor the OBU one. The lower-case hex digits of
    // the second are accepted.
    EXPECT_EQ(Head(p.cpuDivFactor, 8), (std::vector<unsigned char>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(Head(p.obuDivFactor, 8), (std::vector<unsigned char>{0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8}));
    EXPECT_EQ(Head(p.networkNo, 2), (std::vector<unsigned char>{0x36, 0x01}));
    EXPECT_EQ(Head(p.tradeSequence, 4), (std::vector<unsigned char>{0, 0, 1, 2}));
    // A single hex digit is enough for a one-byte value: "A" gives 0x0A.
    EXPECT_EQ(p.laneNo[0], 0x0A);
    EXPECT_EQ(Head(p.amount, 4), (std::vector<unsigned char>{0, 0, 0x10, 0}));
    EXPECT_EQ(Head(p.stationNo, 2), (std::vector<unsigned char>{0x12, 0x34}));
    EXPECT_EQ(Head(p.markStation, 9),
              (std::vector<unsigned char>{0x99, 0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11}));
    EXPECT_EQ(Head(p.staffNo, 3), (std::vector<unsigned char>{0x11, 0x22, 0x33}));
    EXPECT_EQ(p.shift[0], 0x05);
}

TEST_F(LoadConfigTest, KeysMissingFromAPresentFileReadEmptyOrZero)
{
    dir.WriteFile("Config.ini", kStationInfo);
    std::strcpy(g_tradeParams.blackList, "1");
    std::strcpy(g_tradeParams.areaSign, "山西");
    g_tradeParams.recordNum = 9;
    g_bReadTimeFlag = 1;

    ASSERT_EQ(LoadConfig(options), 0);

    // Zero, not the built-in 1000: once the file exists, a number it lacks is no longer replaced
    // by its default.
    EXPECT_EQ(g_nCyclicPeriod, 0);
    EXPECT_EQ(g_nTradeInterval, 0);
    EXPECT_EQ(g_bReadTimeFlag, 0);
    EXPECT_EQ(g_tradeParams.recordNum, 0);
    EXPECT_EQ(g_tradeParams.intervalBst, 0);
    EXPECT_EQ(Text(g_tradeParams.blackList), "");
    EXPECT_EQ(Text(g_tradeParams.areaSign), "");
    // An empty region name selects the first item.
    EXPECT_EQ(options.regionSelection, 0);
}

TEST_F(LoadConfigTest, AMissingStationKeyFailsTheLoad)
{
    dir.WriteFile("Config.ini", "[TRANS]\nopenlight_time=500\n");
    EXPECT_EQ(LoadConfig(options), -1);
    // The failed load is not rolled back. The period was already stored when the station values
    // turned out to be missing.
    EXPECT_EQ(g_nCyclicPeriod, 500);
}

TEST_F(LoadConfigTest, ABadSeparatorIsReportedAndFailsTheLoad)
{
    std::string ini = kStationInfo;
    // Swaps only the separator and keeps the length. If the text were not found, replace would
    // throw instead of quietly testing an unchanged file.
    ini.replace(ini.find("36 01"), 5, "36-01");
    dir.WriteFile("Config.ini", ini);

    EXPECT_EQ(LoadConfig(options), -1);
    // Comparing the whole list also checks that the message comes exactly once.
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"输入格式不对，请重新输入！"});
}

TEST_F(LoadConfigTest, AGbkConfigIniSelectsItsRegion)
{
    // "京津冀" in GBK.
    dir.WriteFile("Config.ini", "[AREA]\r\narea_sign=\xBE\xA9\xBD\xF2\xBC\xBD\r\n" + std::string(kStationInfo));
    ASSERT_EQ(LoadConfig(options), 0);
    EXPECT_EQ(Text(g_tradeParams.areaSign), "京津冀");
    // The name in the file need not equal the text in the list: 京津冀 selects item 1, which shows
    // 天津.
    EXPECT_EQ(options.regionSelection, 1);
    EXPECT_EQ(options.regionText, "天津");
}

TEST_F(LoadConfigTest, OverlongTextsAreCutToTheirFieldAndFail)
{
    std::string ini = kStationInfo;
    // Twelve characters of three bytes each make 36 bytes. Six of them take 18 and fit the 20-byte
    // field, a seventh would need 21.
    ini += "[AREA]\narea_sign=黑龙江黑龙江黑龙江黑龙江\n";
    // The 13 is the length of "net_num=36 01". Five pairs replace the one, so ten bytes are given
    // where the other tests give two.
    ini.replace(ini.find("net_num=36 01"), 13, "net_num=36 01 36 01 36 01 36 01 36 01");
    dir.WriteFile("Config.ini", ini);

    EXPECT_EQ(LoadConfig(options), -1);
    // Cut at a character boundary inside the 20-byte field.
    EXPECT_EQ(Text(g_tradeParams.areaSign), "黑龙江黑龙江");
    // The cut name selects the first item, as an empty name does.
    EXPECT_EQ(options.regionSelection, 0);
}

TEST_F(LoadConfigTest, CommDataDefaultsWithoutAFile)
{
    ASSERT_EQ(LoadConfig(options), 0);
    const CommDataSpec spec = ReadCommDataSpec();
    EXPECT_EQ(spec.FrmLen_B0, 32);
    EXPECT_EQ(spec.PsamNum_SPos, 5);
    EXPECT_EQ(spec.PsamNum_Data, 1);
    EXPECT_EQ(spec.Psam2SerNo_SPos, 12);
    EXPECT_EQ(spec.AlgoFlag_Data, 9);
    EXPECT_EQ(spec.RSUManuID_Len, 2);
    EXPECT_EQ(spec.FrmLen_B2, 38);
    // The frame types are in decimal here: 178 to 181 are 0xB2 to 0xB5.
    EXPECT_EQ(spec.FrmType_Data, 178);
    EXPECT_EQ(spec.SerialNum_SPos, 17);
    EXPECT_EQ(spec.SerialNum_Len, 8);
    EXPECT_EQ(spec.OBUStatus_Len, 3);
    EXPECT_EQ(spec.FrmLen_B3, 27);
    EXPECT_EQ(spec.Frm3Type_Data, 179);
    EXPECT_EQ(spec.LicensePlate_Len, 12);
    EXPECT_EQ(spec.VehicleInfo_SPos, 21);
    EXPECT_EQ(spec.FrmLen_B4, 104);
    EXPECT_EQ(spec.Frm4Type_Data, 180);
    EXPECT_EQ(spec.ICCLastTrans_Len, 5);
    EXPECT_EQ(spec.FrmLen_B5, 104);
    EXPECT_EQ(spec.Frm5Type_Data, 181);
    EXPECT_EQ(spec.RSU5TransType_SPos, 8);
    // Expected texts have no built-in value and default to empty, unlike the numbers above.
    EXPECT_EQ(spec.Psam1SerNo_Data, "");
    EXPECT_EQ(spec.ICCPlate_Data, "");
}

TEST_F(LoadConfigTest, CommDataValuesAreReadAndExpectedTextsKeptWhole)
{
    dir.WriteFile("Protocol/天津/CommData.ini",
                  "[B0]\n"
                  "FrmLen_B0=40\n"
                  "Psam1SerNo_Data=0123456789AB\n"
                  "RSUManuID_Data=A5B6\n"
                  "[B2]\n"
                  "FrmType_Data=434\n"
                  "RSUStatus_Data=abc\n"
                  "IssuerId_Data=C9CFBAA3C9CFBAA3\n"
                  "SerialNum_Len=10\n"
                  "[B3]\n"
                  "VehicleInfo_Data=0102030405060708091011121314151617181920212223242526272829\n");
    // Has to be set before the load, since ReadCommDataSpec takes no argument and cannot be told
    // the path itself.
    options.m_strCommDataPath = "./Protocol/天津/CommData.ini";

    ASSERT_EQ(LoadConfig(options), 0);

    const CommDataSpec spec = ReadCommDataSpec();
    EXPECT_EQ(spec.FrmLen_B0, 40);
    EXPECT_EQ(spec.Psam1SerNo_Data, "0123456789AB");
    EXPECT_EQ(spec.RSUManuID_Data, "A5B6");
    // 434 is 0x1B2, and its low byte 0xB2 is 178.
    EXPECT_EQ(spec.FrmType_Data, 434 & 0xFF);
    // The value is read as decimal, so "abc" has no leading digits and gives 0, although it would
    // be a valid hex number.
    EXPECT_EQ(spec.RSUStatus_Data, 0);
    EXPECT_EQ(spec.IssuerId_Data, "C9CFBAA3C9CFBAA3");
    EXPECT_EQ(spec.SerialNum_Len, 10);
    // All 58 characters come back as typed: expected texts are neither cut nor turned into bytes.
    EXPECT_EQ(spec.VehicleInfo_Data, "0102030405060708091011121314151617181920212223242526272829");
    // Keys the file lacks keep their defaults.
    EXPECT_EQ(spec.PsamNum_Data, 1);
    // The default applies to the single key: the file has a B2 section, only this key is not in
    // it.
    EXPECT_EQ(spec.FrmLen_B2, 38);
}

TEST_F(LoadConfigTest, ARegionWithoutCommDataReadsTheFileOfTheRegionBefore)
{
    // The lengths 77 and 55 and the default 32 tell which file, if any, was read.
    dir.WriteFile("Protocol/河北/CommData.ini", "[B0]\nFrmLen_B0=77\n");
    dir.WriteFile("Protocol/国标/CommData.ini", "[B0]\nFrmLen_B0=55\n");

    InstallRegion(options, 3);  // 河北
    InstallRegion(options, 6);  // 辽宁Varrow, no file of its own
    ASSERT_EQ(LoadConfig(options), 0);
    // Region 6 leaves the path as region 3 set it, hence the 77.
    EXPECT_EQ(ReadCommDataSpec().FrmLen_B0, 77);

    InstallRegion(options, 0);
    ASSERT_EQ(LoadConfig(options), 0);
    EXPECT_EQ(ReadCommDataSpec().FrmLen_B0, 55);

    // A region whose file is missing reads the defaults, not the last file.
    InstallRegion(options, 1);
    ASSERT_EQ(LoadConfig(options), 0);
    EXPECT_EQ(ReadCommDataSpec().FrmLen_B0, 32);
}

TEST_F(LoadConfigTest, DsrcTestValuesAndDefaults)
{
    dir.WriteFile("DsrcTest.ini",
                  "[BST]\nMAC_BST_SPos=2\nMACguide_BST=0123456789abcdef\n"
                  "[Event_report]\nMACCt_Evrp_Len=7\nMACCtGuide_Evrp=a0a1a2a3a4a5\n");
    ASSERT_EQ(LoadConfig(options), 0);

    const DsrcTestSpec spec = ReadDsrcTestSpec();
    EXPECT_EQ(spec.MAC_BST_SPos, 2);
    // The file's BST section lacks this key, so 8 is the default beside a position that was read.
    EXPECT_EQ(spec.MAC_BST_Len, 8);
    EXPECT_EQ(spec.MACguide_BST, "0123456789abcdef");
    EXPECT_EQ(spec.MACCt_Evrp_SPos, 4);
    EXPECT_EQ(spec.MACCt_Evrp_Len, 7);
    EXPECT_EQ(spec.MACCtGuide_Evrp, "a0a1a2a3a4a5");
    EXPECT_EQ(spec.MACCt_VST_SPos, 4);
    EXPECT_EQ(spec.MACCt_VST_Len, 10);
    EXPECT_EQ(spec.MACCt_Gsrq_Len, 12);
    EXPECT_EQ(spec.MACCt_Smrs_Len, 8);
    EXPECT_EQ(spec.MACCtGuide_VST, "");
}

// A settings path that exists but cannot be read reads as an empty file: an
// unreadable Config.ini fails on its station values as an empty one does,
// the other two files give their defaults as a missing one does.
struct UnreadableCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    const char* path;
    bool folder;  // otherwise a file without read permission
    // What LoadConfig should return.
    int result;
    // 77 when CommData.ini was read, 32 when its default was used.
    int frmLenB0;
    // 3 when DsrcTest.ini was read, 8 when its default was used.
    int macBstLen;
};

// GoogleTest finds this by argument-dependent lookup. Without it a failing case would be printed
// as the raw bytes of the struct.
void PrintTo(const UnreadableCase& c, std::ostream* os)
{
    *os << c.name;
}

class UnreadableSettingsTest : public LoadConfigTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableSettingsTest, ReadsAsAnEmptyFile)
{
    const UnreadableCase& c = GetParam();
    // Only the permission case is skipped. A folder cannot be read as a file by root either.
    if (!c.folder && geteuid() == 0)
        GTEST_SKIP() << "root reads a file whatever its permissions, so the file cannot be made unreadable";

    // Every file holds values that differ from what an empty one gives.
    dir.WriteFile("Config.ini", kStationInfo);
    dir.WriteFile("DsrcTest.ini", "[BST]\nMAC_BST_Len=3\n");
    dir.WriteFile("Protocol/国标/CommData.ini", "[B0]\nFrmLen_B0=77\n");
    // Points the CommData path at the 国标 file just written.
    InstallRegion(options, 0);
    const std::filesystem::path path = dir.path() / c.path;
    if (c.folder) {
        // The file must go first, because a directory cannot be created under a name that a file
        // holds.
        std::filesystem::remove(path);
        std::filesystem::create_directory(path);
    } else {
        std::filesystem::permissions(path, std::filesystem::perms::none);
    }

    // LoadConfig returns 0 or -1 in these cases, so if it threw, the 1 would fail the comparison
    // below as well.
    int result = 1;
    EXPECT_NO_THROW(result = LoadConfig(options));

    // One unreadable file does not spoil the others: with Config.ini as a folder the load returns
    // -1, yet the specs still give 77 and 3.
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(ReadCommDataSpec().FrmLen_B0, c.frmLenB0);
    EXPECT_EQ(ReadDsrcTestSpec().MAC_BST_Len, c.macBstLen);
    // Even the failing cases stay silent. A message is raised for a malformed value, not for an
    // absent one.
    EXPECT_TRUE(messages.texts().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableSettingsTest,
    ::testing::Values(UnreadableCase{"ConfigIniFolder", "Config.ini", true, -1, 77, 3},
                      UnreadableCase{"DsrcTestIniFolder", "DsrcTest.ini", true, 0, 77, 8},
                      UnreadableCase{"CommDataIniFolder", "Protocol/国标/CommData.ini", true, 0, 32, 3},
                      UnreadableCase{"ConfigIniWithoutReadPermission", "Config.ini", false, -1, 77, 3}),
    [](const ::testing::TestParamInfo<UnreadableCase>& info) { return std::string(info.param.name); });

}  // namespace
