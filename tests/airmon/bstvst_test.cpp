/*
 * Checks the parsing of BST and VST frames into records with fixed places, and the text made from
 * those records. The two kinds are linked by g_nBstSysInfoLen: a BST with a sysInfoFileMode sets
 * it, and a later VST relies on it to know how long its system information is. Tests therefore
 * either set the length themselves or run a BST first. The expected texts pin the wording and line
 * breaks exactly, while the record indices checked directly show where fields stay when the frame
 * leaves some out.
 */
#include "airmon/bstvst.h"

#include <gtest/gtest.h>

#include "airmon/airmonfixture.h"

using namespace airmon;

namespace {

using namespace airtest;

// The size is narrowed to int for the view; callers keep the bytes alive until parsing is done.
FrameView View(const Bytes& frame) { return FrameView(frame.data(), static_cast<int>(frame.size())); }

// A length left over from another test would shift the fields behind a VST's system information,
// hence the zero before and after.
class BstVstTest : public ::testing::Test {
protected:
    BstVstTest() { g_nBstSysInfoLen = 0; }
    ~BstVstTest() override { g_nBstSysInfoLen = 0; }

    // Besides returning the text, this can change g_nBstSysInfoLen, and one test calls it for that
    // effect alone.
    std::string Bst(const std::string& hex)
    {
        const Bytes frame = Hex(hex);
        BstRecord record;
        ParseBst(View(frame), record);
        return DecodeBstText(record);
    }
    std::string Vst(const Bytes& frame)
    {
        VstRecord record;
        ParseVst(View(frame), record);
        return DecodeVstText(record);
    }
};

// File-read parameters for files 0002 and 0015 (flags A0), sysInfoFileMode 1E.
const char* const kBstWithFiles = "ff ff ff ff 50 03 91 c0 00 11 22 33 5e a5 3a 44 00 01 41 80 12 a0 1e 00 2b 00 2c 05";

// The flags a0 are binary 1010 0000, one bit each for files 0002, 0012, 0015 and 0019. Only the
// files with a set bit send a length, so two follow the 1e, and the profile list 05 comes straight
// after them.
TEST_F(BstVstTest, ABstWithFileReadParametersShowsTheLengthsOfItsFilesAndSetsTheSystemInformationLength)
{
    EXPECT_EQ(Bst(kBstWithFiles),
              "帧类型: BST\n"
              "MAC地址:ff ff ff ff \n"
              "MAC控制域:50\n"
              "LLC控制域:03\n"
              "段字头:91\n"
              "\n"
              "BST标志位:1100\n"
              "Option indicator,不显示可选项:0\n"
              "Fill,填充位:000\n\n"
              "Rsu BeaconID（未知厂商天线）:00 11 22 33 \n"
              "UNIXTime:5e a5 3a 44 \n"
              "Profile INTEGER(0..127,...),RSU支持的配置:00\n"
              "MandApplications:01\n"
              "\n"
              "Option indicator,Dsrc-did是否不显示:0\n"
              "Option indicator,Parameter是否存在:1\n"
              "AID,是否有扩展:000001\n\n"
              "\n"
              "Option indicator,Container是否存在:1\n"
              "icctransmode,RSU支持的卡片交易模式:0000000\n\n"
              "PretreatPara:12\n"
              "是否读取0002文件:1\n"
              "是否读取0012文件:0\n"
              "是否读取0015文件:1\n"
              "是否读取0019文件:0\n"
              "fill:0000\n\n"
              "sysInfoFileMode:1e\n"
              "Length0002:002b\n"
              "Length0015:002c\n"
              "\n"
              "ProfileList:05\n");
    EXPECT_EQ(g_nBstSysInfoLen, 30);

    const Bytes frame = Hex(kBstWithFiles);
    BstRecord record;
    ParseBst(View(frame), record);
    // In the frame the length of file 0015 stands at bytes 25 and 26. The record has it at 27 and
    // 28, because file 0012 keeps its place there even when it is not read.
    EXPECT_EQ(record[27], 0x00);
    EXPECT_EQ(record[28], 0x2c);
    EXPECT_EQ(record[25], 0x00);
}

// Byte 18 is 00, so its parameter bit 40 is clear and no sysInfoFileMode is sent. Starting from 30
// shows that such a BST leaves the length alone and does not reset it.
TEST_F(BstVstTest, ABstWithoutParametersTakesItsProfileListFromByte19AndKeepsTheLength)
{
    g_nBstSysInfoLen = 30;
    EXPECT_EQ(Bst("ff ff ff ff 50 03 91 c0 01 11 22 33 5e a5 3a 44 00 01 00 07"),
              "帧类型: BST\nMAC地址:ff ff ff ff \nMAC控制域:50\nLLC控制域:03\n段字头:91\n\n"
              "BST标志位:1100\nOption indicator,不显示可选项:0\nFill,填充位:000\n\n"
              "Rsu BeaconID（厂商01天线）:01 11 22 33 \nUNIXTime:5e a5 3a 44 \n"
              "Profile INTEGER(0..127,...),RSU支持的配置:00\nMandApplications:01\n\n"
              "Option indicator,Dsrc-did是否不显示:0\nOption indicator,Parameter是否存在:0\n"
              "AID,是否有扩展:000000\n\n"
              "ProfileList:07\n");
    EXPECT_EQ(g_nBstSysInfoLen, 30);
}

// Byte 18 is 40, so the AID is 000000 and the mode is labelled ObuInitMode, where the AID 000001
// of kBstWithFiles comes with icctransmode. Byte 19 is 05: its top bit is clear, so there is no
// container, and the profile list 09 follows at byte 20. The vendor byte 15 is 21, one past the
// last known vendor.
TEST_F(BstVstTest, TheModeLabelFollowsBitZeroAndAContainerlessBstEndsAtByte20)
{
    const std::string text = Bst("ff ff ff ff 50 03 91 c0 15 11 22 33 5e a5 3a 44 00 01 40 05 09");
    EXPECT_NE(text.find("Rsu BeaconID（未知厂商天线）:15 11 22 33 \n"), std::string::npos);
    EXPECT_NE(text.find("AID,是否有扩展:000000\n\n\nOption indicator,Container是否存在:0\n"
                        "发行时,ObuInitMode:0000101\n\n\nProfileList:09\n"),
              std::string::npos)
        << text;
}

// Vendors run from 1 to 20; the calls test just outside both ends and the upper end itself.
TEST_F(BstVstTest, BeaconVendorsOutsideTheTableAreUnknown)
{
    EXPECT_EQ(BeaconVendorText(0), "（未知厂商天线）:");
    EXPECT_EQ(BeaconVendorText(20), "（厂商20天线）:");
    EXPECT_EQ(BeaconVendorText(21), "（未知厂商天线）:");
}

// A VST behind a status subfield with DID, rndOBE, gbICCInfo (5 bytes) and
// reservedInfo1, for S = 30: RemoveNumber and three DefaultNumber bytes.
const char* const kVstFull =
    "01 02 03 04 e0 03 00 91 d0 00 01 c1 01 b0 27 ba fe c4 cf 43 01 00 01 01 02 11 22 33 44 55 66 77 88 "
    "20 20 01 01 20 30 01 01 aa bb cc dd 1d 01 02 03 04 05 06 07 08 1e c1 c2 c3 c4 c5 1f e1 e2 e3 e4 e5 e6 "
    "e7 e8 e9 ea eb ec ed ee ef a1 a2 a3 a4 21 a8 00";

// The 30 bytes of system information start at byte 15. Provider, type, version, serial number and
// the two dates take 26 of them, RemoveNumber one and DefaultNumber the last three. The byte b0 at
// 13, binary 1011 0000, announces rndOBE and gbICCInfo but no privateInfo. In the status byte a8,
// binary 1010 1000, the card is present, its type is 010 and Iccstatus is 1.
TEST_F(BstVstTest, AVstShowsEveryContainerItCarries)
{
    g_nBstSysInfoLen = 30;
    EXPECT_EQ(Vst(Hex(kVstFull)),
              "帧类型: VST\n"
              "MAC地址:01 02 03 04 \n"
              "MAC控制域:e0\n"
              "LLC控制域:03\n"
              "状态位:00 \n"
              "段字头:91\n"
              "\n"
              "VST,标志位:1101\n"
              "Fill,填充位:0000\n\n"
              "Profile INTEGER(0..127...),RSU支持的配置:00\n"
              "Applicationlist:01\n"
              "\n"
              "Dsrc-DID Optional,did是否显示:1\n"
              "ApplicationContextMark Optional,parameter是否存在:1\n"
              "Aid,是否有扩展:000001\n\n"
              "Did:01\n"
              "\n"
              "rndOBE是否存在:1\n"
              "privateInfo是否存在:0\n"
              "gbICCInfo是否存在:1\n"
              "其他Option indicator:10000\n\n"
              "SysInfoFile:27\n"
              "ContractProvider:(湖南)ba fe c4 cf 43 01 00 01 \n"
              "ContractType:01\n"
              "ContractVersion:02\n"
              "ContractSerialNumber:11 22 33 44 55 66 77 88 \n"
              "ContractSignedDate:20 20 01 01 \n"
              "ContractExpiredDate:20 30 01 01 \n"
              "RemoveNumber:aa\n"
              "DefaultNumber:bb cc dd \n"
              "rndOBE容器:1d \n"
              "rndOBE容器内容,随机数:01 02 03 04 05 06 07 08 \n"
              "gbICCInfo容器:1e \n"
              "ICCInfo,IC卡预读信息:c1 c2 c3 c4 c5 \n"
              "reservedInfo1容器:1f \n"
              "reservedInfo1容器内容,esam信息:e1 e2 e3 e4 e5 e6 e7 e8 e9 ea eb ec ed ee ef \n"
              "ObuConfiguration MacID:a1 a2 a3 a4 \n"
              "\n"
              "EquipmentClass,是否支持IC卡接口:0010\n"
              "EquipmentVersion,硬件版本:0001\n\n"
              "\n"
              "Iccpresent:1\n"
              "IccType:010—非接CPU卡\n"
              "Iccstatus:1\n"
              "Locked:0\n"
              "tampered:0\n"
              "Battery:0\n"
              "ReservedBits:00000000\n\n");
}

// The frame was built for 30 bytes, but the BST says 1a, which is 26. The system information then
// ends at byte 40, so the byte aa at 41 is read as the next container and no longer as
// RemoveNumber.
TEST_F(BstVstTest, TheLastBstSelectedDecidesWhereTheVstFieldsStand)
{
    const Bytes frame = Hex(kVstFull);
    VstRecord record;
    Bst("ff ff ff ff 50 03 91 c0 00 11 22 33 5e a5 3a 44 00 01 41 80 12 00 1a 05");  // sysInfoFileMode 1A
    EXPECT_EQ(g_nBstSysInfoLen, 26);
    ParseVst(View(frame), record);
    EXPECT_EQ(record[41], 0x00);
    // The rndOBE container is at 96 in the record whatever the length, since DefaultNumber has 54
    // places from 42 to 95.
    EXPECT_EQ(record[96], 0xAA);  // the rndOBE container now comes from the RemoveNumber's byte
    const std::string text = DecodeVstText(record);
    EXPECT_EQ(text.find("RemoveNumber:"), std::string::npos);
    EXPECT_EQ(text.find("DefaultNumber:"), std::string::npos);

    // With 27 bytes there is room for RemoveNumber but not for DefaultNumber, so the container
    // becomes the next byte, bb.
    g_nBstSysInfoLen = 27;
    EXPECT_NE(Vst(frame).find("ContractExpiredDate:20 30 01 01 \nRemoveNumber:aa\nrndOBE容器:bb \n"), std::string::npos);
}

// Hunan and Hubei share their first character, ba fe, so the next two bytes decide between them:
// c4 cf or b1 b1. Shandong and Shanxi share c9 bd in the same way, and when the second character
// fits neither, the text is (**).
TEST_F(BstVstTest, ContractProvidersAreToldByTheirFirstCharacterAndWhereNeededTheNext)
{
    struct Case {
        const char* provider;
        const char* text;
    };
    const Case cases[] = {
        {"ba fe c4 cf", "(湖南)"}, {"ba fe b1 b1", "(湖北)"}, {"c9 bd b6 ab", "(山东)"}, {"c9 bd ce f7", "(山西)"},
        {"ba d3 b1 b1", "(河北)"}, {"ba d3 c4 cf", "(河南)"}, {"b1 b1 be a9", "(北京)"}, {"b0 b2 bb d5", "(安徽)"},
        {"c9 bd 00 00", "(**)"},    {"00 00 00 00", "(**)"},
    };
    for (const Case& c : cases) {
        // No parser runs here, so the record starts zeroed and gets only the provider's first four
        // bytes, at 15 to 18.
        VstRecord record{};
        const Bytes provider = Hex(c.provider);
        std::copy(provider.begin(), provider.end(), record.begin() + 15);
        EXPECT_EQ(ContractRegionText(record), c.text) << c.provider;
    }
}

TEST_F(BstVstTest, IccTypesHaveTheirCardTexts)
{
    const std::pair<unsigned char, const char*> cases[] = {
        {0x00, "IccType:000—接CPU卡\n"},   {0x10, "IccType:001—接M1卡\n"},  {0x20, "IccType:010—非接CPU卡\n"},
        {0x30, "IccType:011—非接M1卡\n"}, {0x70, "IccType:111—未知卡类型\n"},
    };
    for (const auto& [status, line] : cases) {
        VstRecord record{};
        // Byte 328 is the status byte, with the card type in bits 4 to 6: 10 gives 001 and 70
        // gives 111.
        record[328] = status;
        EXPECT_NE(DecodeVstText(record).find(line), std::string::npos) << line;
    }
}

// 228 is 255 less the 26 fixed bytes and RemoveNumber. The record takes 54 of them, and ICCInfo is
// cut to kVstIccInfoRoom. MacID, equipment byte and the two status bytes are the last seven of the
// frame, so the cuts must not move them.
TEST_F(BstVstTest, LengthsPastTheRecordAreCutToItWhileLaterFieldsStayAtTheFrameEnd)
{
    // S = 255 asks for 228 DefaultNumber bytes; ICCInfo would take 270.
    g_nBstSysInfoLen = 255;
    Bytes frame(512, 0x5A);
    const Bytes head = Hex("01 02 03 04 50 03 91 d0 00 01 40 20");  // parameter byte: gbICCInfo only
    std::copy(head.begin(), head.end(), frame.begin());
    const Bytes tail = Hex("a1 a2 a3 a4 21 a8 77");
    std::copy(tail.begin(), tail.end(), frame.end() - 7);
    VstRecord record;
    ParseVst(View(frame), record);
    // Byte 306 of the record holds the number of ICCInfo bytes kept, not the number the frame
    // would give.
    EXPECT_EQ(record[306], kVstIccInfoRoom);
    EXPECT_EQ(Bytes(record.begin() + 323, record.begin() + 330), tail);

    const std::string text = DecodeVstText(record);
    size_t at = text.find("DefaultNumber:");
    ASSERT_NE(at, std::string::npos);
    // Each byte prints as two digits and a blank, so the line's length divided by three gives the
    // bytes shown.
    EXPECT_EQ(text.find('\n', at) - at, std::string("DefaultNumber:").size() + 54 * 3);
    at = text.find("ICCInfo,IC卡预读信息:");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(text.find('\n', at) - at, std::string("ICCInfo,IC卡预读信息:").size() + 149 * 3);
}

// The last seven bytes of this 12-byte frame would start at byte 5, inside the header. The MacID
// must read as zeros and not be taken from there, and the ICCInfo count must stop at 0.
TEST_F(BstVstTest, AVstTooShortForItsContainersReadsZerosAndAnEmptyIccInfo)
{
    VstRecord record;
    const Bytes frame = Hex("01 02 03 04 50 03 91 d0 00 01 40 20");
    ParseVst(View(frame), record);
    EXPECT_EQ(record[306], 0);
    EXPECT_NE(DecodeVstText(record).find("ICCInfo,IC卡预读信息:\nObuConfiguration MacID:00 00 00 00 \n"),
              std::string::npos);
}

}  // namespace
