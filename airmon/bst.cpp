#include "bstvst.h"

#include "airmon/airtext.h"
#include "airmon/headertests.h"

int g_nBstSysInfoLen = 0;

void ParseBst(const FrameView& frame, BstRecord& record)
{
    record.fill(0);
    for (size_t i = 0; i <= 18; ++i)
        record[i] = frame[i];
    size_t next = 19;
    if (GetBit(record[18], 6)) {
        record[19] = frame[next++];
        if (GetBit(record[19], 7)) {
            record[20] = frame[20];
            record[21] = frame[21];
            record[22] = frame[22];
            g_nBstSysInfoLen = record[22];
            next = 23;
            // Lengths of the files 0002, 0012, 0015 and 0019, each present
            // only when its read flag is set.
            for (int file = 0; file < 4; ++file) {
                if (!GetBit(record[21], 7 - file))
                    continue;
                record[23 + 2 * file] = frame[next];
                record[24 + 2 * file] = frame[next + 1];
                next += 2;
            }
        }
    }
    record[31] = frame[next];
}

std::string BeaconVendorText(unsigned char code)
{
    // The vendor codes 1 to 20 of the BeaconID's first byte.
    static const char* const kVendors[20] = {
        "厂商01天线", "厂商02天线", "厂商03天线", "厂商04天线", "厂商05天线",
        "厂商06天线", "厂商07天线", "厂商08天线", "厂商09天线", "厂商10天线",
        "厂商11天线", "厂商12天线", "厂商13天线", "厂商14天线", "厂商15天线",
        "厂商16天线", "厂商17天线", "厂商18天线", "厂商19天线", "厂商20天线",
    };
    if (code >= 1 && code <= 20)
        return std::string("（") + kVendors[code - 1] + "）:";
    return "（未知厂商天线）:";
}

std::string DecodeBstText(const BstRecord& r)
{
    AirText t;
    t.Text("帧类型: BST\n");
    t.Text("MAC地址:").HexSpaced(&r[0], 4).End();
    t.Text("MAC控制域:").Hex(r[4]).End();
    t.Text("LLC控制域:").Hex(r[5]).End();
    t.Text("段字头:").Hex(r[6]).End();
    t.End();
    t.Text("BST标志位:").Bits(r[7], 7, 4).End();
    t.Text("Option indicator,不显示可选项:").Bits(r[7], 3, 3).End();
    t.Text("Fill,填充位:").Bits(r[7], 2, 0).Text("\n\n");
    t.Text("Rsu BeaconID").Text(BeaconVendorText(r[8])).HexSpaced(&r[8], 4).End();
    t.Text("UNIXTime:").HexSpaced(&r[12], 4).End();
    t.Text("Profile INTEGER(0..127,...),RSU支持的配置:").Hex(r[16]).End();
    t.Text("MandApplications:").Hex(r[17]).End();
    t.End();
    t.Text("Option indicator,Dsrc-did是否不显示:").Bits(r[18], 7, 7).End();
    t.Text("Option indicator,Parameter是否存在:").Bits(r[18], 6, 6).End();
    t.Text("AID,是否有扩展:").Bits(r[18], 5, 0).Text("\n\n");
    const bool parameter = GetBit(r[18], 6);
    if (parameter) {
        t.End();
        t.Text("Option indicator,Container是否存在:").Bits(r[19], 7, 7).End();
        t.Text(GetBit(r[18], 0) ? "icctransmode,RSU支持的卡片交易模式:" : "发行时,ObuInitMode:")
            .Bits(r[19], 6, 0)
            .Text("\n\n");
        if (GetBit(r[19], 7)) {
            t.Text("PretreatPara:").Hex(r[20]).End();
            t.Text("是否读取0002文件:").Bits(r[21], 7, 7).End();
            t.Text("是否读取0012文件:").Bits(r[21], 6, 6).End();
            t.Text("是否读取0015文件:").Bits(r[21], 5, 5).End();
            t.Text("是否读取0019文件:").Bits(r[21], 4, 4).End();
            t.Text("fill:").Bits(r[21], 3, 0).Text("\n\n");
            t.Text("sysInfoFileMode:").Hex(r[22]).End();
            static const char* const kLengthLabels[4] = {"Length0002:", "Length0012:", "Length0015:", "Length0019:"};
            for (int file = 0; file < 4; ++file) {
                if (GetBit(r[21], 7 - file))
                    t.Text(kLengthLabels[file]).Hex(r[23 + 2 * file]).Hex(r[24 + 2 * file]).End();
            }
        }
        t.End();
    }
    t.Text("ProfileList:").Hex(r[31]).End();
    return t.str();
}
