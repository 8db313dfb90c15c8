// The commented settings files in examples/ are what a user copies into the
// working folder to start from: they must name every key the bench reads
// and, as they come, change nothing.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/settings/settings.h"
#include "engine/settings/settingsspec.h"
#include "engine/trade/tackey.h"
#include "framelog/logmessage.h"
#include "platform/profile.h"
#include "protocol/dsrctestspec.h"
#include "protocol/tradeparams.h"
#include "support/messagerecorder.h"
#include "support/tempworkdir.h"

using namespace engine::settings;
using namespace engine::trade;

namespace {

// The path comes from a macro the build must define. It has to stay valid once a TempWorkDir
// exists, since files are copied from it then.
const std::filesystem::path kExamples = QUILLON_EXAMPLES_DIR;

// Section and key names are given to Profile::Find just as they stand here.
struct Section {
    const char* name;
    std::vector<const char*> keys;
};

struct ExampleFile {
    const char* name;
    std::vector<Section> sections;
};

// This list is kept by hand. A key added only here fails the lookup, one added only to the example
// fails the count, and one added to neither goes unnoticed, so a new setting needs both.
const ExampleFile kExampleFiles[] = {
    {"Config.ini",
     {
         {"TRANS", {"black_list", "gray_list", "interval_bst", "openlight_time", "sleep_time", "read_timeflag"}},
         {"AREA", {"area_sign"}},
         {"ABNORMAL", {"wrfileflag"}},
         {"REFLAG", {"refileflag", "recordnum"}},
         {"stationinfo",
          {"CardDivFactor", "OBUDivFactor", "net_num", "serial_num", "channel_num", "cost_money", "station_num",
           "sign_num", "staff_num", "class_num"}},
         {"TAC", {"tac_key"}},
     }},
    {"DsrcTest.ini",
     {
         {"BST", {"MAC_BST_SPos", "MAC_BST_Len", "MACguide_BST"}},
         {"VST", {"MACCt_VST_SPos", "MACCt_VST_Len", "MACCtGuide_VST"}},
         {"Getsecure_rq", {"MACCt_Gsrq_SPos", "MACCt_Gsrq_Len", "MACCtGuide_Gsrq"}},
         {"Getsecure_rs", {"MACCt_Gsrs_SPos", "MACCt_Gsrs_Len", "MACCtGuide_Gsrs"}},
         {"TransferChannel_rq", {"MACCt_Tfrq_SPos", "MACCt_Tfrq_Len", "MACCtGuide_Tfrq"}},
         {"TransferChannel_rs", {"MACCt_Tfrs_SPos", "MACCt_Tfrs_Len", "MACCtGuide_Tfrs"}},
         {"SetMMI_rq", {"MACCt_Smrq_SPos", "MACCt_Smrq_Len", "MACCtGuide_Smrq"}},
         {"SetMMI_rs", {"MACCt_Smrs_SPos", "MACCt_Smrs_Len", "MACCtGuide_Smrs"}},
         {"Event_report", {"MACCt_Evrp_SPos", "MACCt_Evrp_Len", "MACCtGuide_Evrp"}},
     }},
    {"CommData.ini",
     {
         {"B0",
          {"FrmLen_B0", "PsamNum_SPos", "PsamNum_Data", "Psam1SerNo_SPos", "Psam1SerNo_Len", "Psam1SerNo_Data",
           "Psam2SerNo_SPos", "Psam2SerNo_Len", "Psam2SerNo_Data", "AlgoFlag_SPos", "AlgoFlag_Data", "RSUManuID_SPos",
           "RSUManuID_Len", "RSUManuID_Data"}},
         {"B2",
          {"FrmLen_B2", "FrmType_SPos", "FrmType_Data", "RSUStatus_SPos", "RSUStatus_Data", "IssuerId_SPos",
           "IssuerId_Len", "IssuerId_Data", "SerialNum_SPos", "SerialNum_Len", "SerialNum_Data", "ContractDate_SPos",
           "ContractDate_Len", "ContractDate_Data", "OBUStatus_SPos", "OBUStatus_Len", "OBUStatus_Data"}},
         {"B3",
          {"FrmLen_B3", "Frm3Type_SPos", "Frm3Type_Data", "RSU3Status_SPos", "RSU3Status_Data", "LicensePlate_SPos",
           "LicensePlate_Len", "LicensePlate_Data", "VehicleInfo_SPos", "VehicleInfo_Len", "VehicleInfo_Data"}},
         {"B4",
          {"FrmLen_B4", "Frm4Type_SPos", "Frm4Type_Data", "RSU4Status_SPos", "RSU4Status_Data", "ICCCntrtPrvd_SPos",
           "ICCCntrtPrvd_Len", "ICCCntrtPrvd_Data", "ICCSt_SPos", "ICCSt_Len", "ICCSt_Data", "ICCPlate_SPos",
           "ICCPlate_Len", "ICCPlate_Data", "ICCLastTrans_SPos", "ICCLastTrans_Len", "ICCLastTrans_Data"}},
         {"B5",
          {"FrmLen_B5", "Frm5Type_SPos", "Frm5Type_Data", "RSU5Status_SPos", "RSU5Status_Data", "RSU5TransType_SPos",
           "RSU5TransType_Data"}},
     }},
};

// Lines that are neither blank, nor a comment, nor a section head.
int KeyLineCount(const std::filesystem::path& file)
{
    // A file that cannot be opened counts as 0 lines, which then differs from the number of listed
    // keys.
    std::ifstream in(file);
    int count = 0;
    for (std::string line; std::getline(in, line);) {
        // The carriage return is in the set so that an empty line with Windows line ends still
        // counts as blank.
        const size_t first = line.find_first_not_of(" \t\r");
        // The test for npos must come first, as it would be no valid index into the line. Comments
        // and section heads may be indented.
        if (first != std::string::npos && line[first] != ';' && line[first] != '[')
            ++count;
    }
    return count;
}

// Works in both directions: each listed key must be found, and the file may hold no further key
// lines. Config.ini lists 21 keys, so a 22nd line fails the count, be it an unknown key or a
// repeated one.
TEST(ExampleSettingsTest, EachExampleHoldsExactlyTheKeysTheBenchReads)
{
    for (const ExampleFile& example : kExampleFiles) {
        // Adds the file name to failures, which the bare count comparison would not show.
        SCOPED_TRACE(example.name);
        const std::filesystem::path file = kExamples / example.name;
        const platform::Profile profile = platform::Profile::Load(file.string());
        int keyCount = 0;
        for (const Section& section : example.sections) {
            for (const char* key : section.keys) {
                EXPECT_TRUE(profile.Find(section.name, key).has_value()) << "[" << section.name << "] " << key;
                ++keyCount;
            }
        }
        EXPECT_EQ(KeyLineCount(file), keyCount);
    }
}

// Loads the settings twice, first in an empty folder and then with the examples copied in, and
// expects the same values from both.
TEST(ExampleSettingsTest, TheExamplesGiveTheValuesOfABenchWithoutSettingsFiles)
{
    testsupport::TempWorkDir dir;
    // Lives through both loads, so the last check covers messages from either.
    testsupport::MessageRecorder messages;
    OptionsModel options;
    // Relative to the working folder, and the same place the example is copied to below.
    options.m_strCommDataPath = "./Protocol/国标/CommData.ini";
    const auto load = [&options] {
        // Each load starts from the same values. Without this the second would begin with the
        // results of the first, and a setting that the examples fail to give could go unnoticed.
        g_tradeParams = TradeParams{};
        g_nCyclicPeriod = -1;
        g_nTradeInterval = 10;
        g_bReadTimeFlag = 0;
        // Missing settings files are no error: the first load has none and must return 0 too.
        EXPECT_EQ(LoadConfig(options), 0);
    };

    load();
    // A copy, because the second load overwrites the global.
    const TradeParams builtIn = g_tradeParams;
    const int builtInPeriod = g_nCyclicPeriod;

    // copy_file does not create missing folders, so the path must exist first.
    std::filesystem::create_directories(dir.path() / "Protocol/国标");
    // This form of copy_file throws on failure, so a missing example ends the test here.
    std::filesystem::copy_file(kExamples / "Config.ini", dir.path() / "Config.ini");
    std::filesystem::copy_file(kExamples / "DsrcTest.ini", dir.path() / "DsrcTest.ini");
    std::filesystem::copy_file(kExamples / "CommData.ini", dir.path() / "Protocol/国标/CommData.ini");
    load();

    // Compares the whole struct as bytes, so a field added later is covered without a change here.
    // Padding bytes would count as well.
    EXPECT_EQ(std::memcmp(&g_tradeParams, &builtIn, sizeof builtIn), 0);
    EXPECT_EQ(g_nCyclicPeriod, builtInPeriod);
    // Without Config.ini these two keep what they had before it was read.
    EXPECT_EQ(g_nTradeInterval, 10);
    EXPECT_EQ(g_bReadTimeFlag, 0);
    // These two files are also read through their own functions, and the examples must give the
    // same as a default spec.
    EXPECT_TRUE(ReadCommDataSpec() == CommDataSpec{});
    EXPECT_TRUE(ReadDsrcTestSpec() == DsrcTestSpec{});
    // The example names tac_key, yet it must not supply a usable key: the user has to enter one.
    EXPECT_FALSE(ReadTacKey().has_value());
    EXPECT_TRUE(messages.texts().empty());
}

}  // namespace
