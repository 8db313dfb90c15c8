/*
 * Copies a BST into a fixed record and writes its text from that record alone. The parameter byte
 * and the file lengths are optional in the frame, so the parser walks them with a cursor, while
 * the record gives each a slot of its own. The decoder tests the same presence bits, as kept in
 * the record, to choose the lines it prints. Parsing can also change g_nBstSysInfoLen, which
 * outlives the call.
 */
#include "bstvst.h"

#include "airmon/airtext.h"
#include "airmon/headertests.h"

namespace airmon {

int g_nBstSysInfoLen = 0;

void ParseBst(const FrameView& frame, BstRecord& record)
{
    record.fill(0);
    // Bytes 0 to 18 are in every BST and keep their positions; the last of them, the options,
    // decides what follows.
    for (size_t i = 0; i <= kBstOptions; ++i)
        record[i] = frame[i];
    size_t next = kBstParameter;
    if (GetBit(record[kBstOptions], 6)) {
        record[kBstParameter] = frame[next++];
        if (GetBit(record[kBstParameter], 7)) {
            record[kBstPretreatPara] = frame[kBstPretreatPara];
            record[kBstReadFlags] = frame[kBstReadFlags];
            record[kBstSysInfoFileMode] = frame[kBstSysInfoFileMode];
            // Set on this path only: a BST without the container leaves the length from an earlier
            // one in force.
            g_nBstSysInfoLen = record[kBstSysInfoFileMode];
            next = kBstFileLengths;
            // Lengths of the files 0002, 0012, 0015 and 0019, each present
            // only when its read flag is set.
            for (int file = 0; file < 4; ++file) {
                // A file that is not read takes no bytes in the frame, but its record slot stays
                // reserved. With read flags 0xA0 the first and third files are present: frame
                // bytes 23 and 24 go to record 23 and 24, frame bytes 25 and 26 to record 27 and
                // 28, and next ends at 27.
                if (!GetBit(record[kBstReadFlags], 7 - file))
                    continue;
                record[kBstFileLengths + 2 * file] = frame[next];
                record[kBstFileLengths + 2 * file + 1] = frame[next + 1];
                next += 2;
            }
        }
    }
    // The profile list follows whatever was present: frame byte 19 without a parameter, 20 with
    // the parameter byte alone, and 23 to 31 with the container, by the number of files read.
    record[kBstProfileList] = frame[next];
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
    // Both bounds matter, as code - 1 is the index: 0 would read before the table and 21 behind
    // it.
    if (code >= 1 && code <= 20)
        return std::string("（") + kVendors[code - 1] + "）:";
    return "（未知厂商天线）:";
}

std::string DecodeBstText(const BstRecord& r)
{
    AirText t;
    t.Text("帧类型: BST\n");
    t.Text("MAC地址:").HexSpaced(&r[kBstMacAddress], kMacAddressLength).End();
    t.Text("MAC控制域:").Hex(r[kBstMacControl]).End();
    t.Text("LLC控制域:").Hex(r[kBstLlcControl]).End();
    t.Text("段字头:").Hex(r[kBstSegmentHeader]).End();
    t.End();
    t.Text("BST标志位:").Bits(r[kBstFlags], 7, 4).End();
    t.Text("Option indicator,不显示可选项:").Bits(r[kBstFlags], 3, 3).End();
    t.Text("Fill,填充位:").Bits(r[kBstFlags], 2, 0).Text("\n\n");
    t.Text("Rsu BeaconID")
        .Text(BeaconVendorText(r[kBstBeaconId]))
        .HexSpaced(&r[kBstBeaconId], kBstBeaconIdLength)
        .End();
    t.Text("UNIXTime:").HexSpaced(&r[kBstUnixTime], kBstUnixTimeLength).End();
    t.Text("Profile INTEGER(0..127,...),RSU支持的配置:").Hex(r[kBstProfile]).End();
    t.Text("MandApplications:").Hex(r[kBstMandApplications]).End();
    t.End();
    t.Text("Option indicator,Dsrc-did是否不显示:").Bits(r[kBstOptions], 7, 7).End();
    t.Text("Option indicator,Parameter是否存在:").Bits(r[kBstOptions], 6, 6).End();
    t.Text("AID,是否有扩展:").Bits(r[kBstOptions], 5, 0).Text("\n\n");
    const bool parameter = GetBit(r[kBstOptions], 6);
    if (parameter) {
        t.End();
        t.Text("Option indicator,Container是否存在:").Bits(r[kBstParameter], 7, 7).End();
        // The lowest option bit changes only the label; the value is the same seven bits either
        // way.
        t.Text(GetBit(r[kBstOptions], 0) ? "icctransmode,RSU支持的卡片交易模式:" : "发行时,ObuInitMode:")
            .Bits(r[kBstParameter], 6, 0)
            .Text("\n\n");
        if (GetBit(r[kBstParameter], 7)) {
            t.Text("PretreatPara:").Hex(r[kBstPretreatPara]).End();
            t.Text("是否读取0002文件:").Bits(r[kBstReadFlags], 7, 7).End();
            t.Text("是否读取0012文件:").Bits(r[kBstReadFlags], 6, 6).End();
            t.Text("是否读取0015文件:").Bits(r[kBstReadFlags], 5, 5).End();
            t.Text("是否读取0019文件:").Bits(r[kBstReadFlags], 4, 4).End();
            t.Text("fill:").Bits(r[kBstReadFlags], 3, 0).Text("\n\n");
            t.Text("sysInfoFileMode:").Hex(r[kBstSysInfoFileMode]).End();
            static const char* const kLengthLabels[4] = {"Length0002:", "Length0012:", "Length0015:", "Length0019:"};
            for (int file = 0; file < 4; ++file) {
                // Without this test a file that was not asked for would show a length of 0000.
                if (GetBit(r[kBstReadFlags], 7 - file))
                    t.Text(kLengthLabels[file])
                        .Hex(r[kBstFileLengths + 2 * file])
                        .Hex(r[kBstFileLengths + 2 * file + 1])
                        .End();
            }
        }
        t.End();
    }
    t.Text("ProfileList:").Hex(r[kBstProfileList]).End();
    return t.str();
}

}  // namespace airmon
