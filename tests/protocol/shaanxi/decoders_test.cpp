/*
 * Checks the text that the ShaanXi decoder makes of whole frames, and the trade data it puts aside
 * while doing so. Frames are numbered, so a byte shown in a line also tells the offset it was read
 * from; a field read from the wrong place changes the expected text. Decoding is not a pure text
 * step: B0, B5 and C6 also write parts of the global g_tradeTacRecord. One test feeds the decoder
 * a C7 made by this variant's own builder, which ties the two layouts together.
 */
#include <gtest/gtest.h>

#include <string>

#include "protocol/shaanxi/shaanxiprotocol.h"
#include "protocol/shareddecoders.h"
#include "tests/protocol/framebytes.h"
#include "tests/protocol/neimenggu/neimenggufixture.h"

namespace {

using testframes::Byte;
using testframes::Bytes;
using testframes::Decode;
using testframes::Hex;
using testframes::HexRun;
using testframes::Numbered;
using testframes::Received;

// Offset 8 follows three leading bytes, the type at 3 and the OBU number at 4-7. The frame must
// hold at least nine bytes. It is taken by value, so the caller's frame keeps its numbered 08.
Bytes WithStatus(Bytes frame, unsigned char status)
{
    frame[8] = status;
    return frame;
}

// Runs the ShaanXi decoder and hands back the text; tests that ignore the result call it for what
// it stores in g_tradeTacRecord.
std::string Shown(const Bytes& frame)
{
    return Decode(CShaanXiProtocol::DecodeFrame, frame);
}

// The 0019 lines of a numbered frame whose file starts at b.
std::string NumberedFile0019(int b)
{
    // The file spans 43 bytes, b to b + 42: a head of three bytes and 40 bytes of content. In the
    // 101-byte B4 it starts at 56 and ends at 98, just ahead of the two closing bytes.
    return "/*******过站信息(0019文件)*******/\n复合应用类型标识符:" + Byte(b) + "\n记录长度:" + Byte(b + 1) +
           "\n应用锁定标志:" + Byte(b + 2) + "\n入口收费路网号:" + HexRun(b + 3, 2) + "\n入口收费站号:" +
           HexRun(b + 5, 2) + "\n入口收费车道号:" + Byte(b + 7) + "\n入口时间:" + HexRun(b + 8, 4) + "\n车型:" +
           Byte(b + 12) + "\n流通状态:" + Byte(b + 13) + "\n标识站:" + HexRun(b + 14, 9) + "\n收费员工号:" +
           HexRun(b + 23, 3) + "\n入口班次:" + Byte(b + 26) + "\n车牌号码:" + HexRun(b + 27, 12) + "\n车辆种类:" +
           Byte(b + 39) + "\n预留:" + HexRun(b + 40, 3) + "\n";
}

// The fixture supplies the card record and trade settings that the built C7 is expected to show;
// the test itself sets just wrfileFlag.
class ShaanXiDecoders : public neimenggutest::NeiMengGuTest {};

TEST_F(ShaanXiDecoders, ExactTexts)
{
    struct Case {
        const char* name;
        Bytes frame;
        std::string text;
    };
    const std::string b2Head = "帧类型: B2\nOBU号：04 05 06 07 \n执行状态码:";
    const std::string c7Head = "帧类型: C7\nOBU号：04 05 06 07 \n写文件参数:08\n";
    // For B2, status and length are judged together: 00 needs 40 bytes and 01 needs 11, and the
    // other pairings tried here end in the mismatch line after the status. C7 behaves differently:
    // 11 bytes give the head alone, while 12 bytes already bring out every line. In that row
    // offset 9 shows 09, offsets 10 and 11 show the closing 00 and ff, and fields beyond the frame
    // are expected as zeros.
    const Case cases[] = {
        {"B0", Numbered(0xB0, 25),
         "帧类型: B0\n主状态参数:04\nPSAM卡终端机编号:05 06 07 08 09 0a \n算法标识:0b\n厂商代码:0c\n"
         "RSU编号:0d 0e 0f \nRSU软件版本号:10 11 \n保留字节:12 13 14 15 16 \n"},
        {"B2 full", WithStatus(Numbered(0xB2, 40), 0x00),
         b2Head + "00\n发行商代码：" + HexRun(9, 8) + "\n协约类型:11\n协约版本:12\n应用序列号：" + HexRun(19, 8) +
             "\n启用时期：" + HexRun(27, 4) + "\n过期时期：" + HexRun(31, 4) + "\n设备类型:23\nOBU状态：24 25 \n"},
        {"B2 of 38 bytes", WithStatus(Numbered(0xB2, 38), 0x00), b2Head + "00\n数据长度与协议不符\n"},
        {"B2 short error form", WithStatus(Numbered(0xB2, 11), 0x01), b2Head + "01\n"},
        {"B2 error status at full length", WithStatus(Numbered(0xB2, 40), 0x01),
         b2Head + "01\n数据长度与协议不符\n"},
        {"B3 with the vehicle data", Numbered(0xB3, 70),
         "帧类型: B3\nOBU号:04 05 06 07 \n执行状态码:08\nOBU记载的车牌号:" + HexRun(9, 12) +
             "\n车牌颜色:15 16 \n车辆类型:17\n车辆用户类型:18\n车牌尺寸：19 1a 1b 1c \n车轮数:1d\n车轴数:1e\n"
             "轴距：1f 20 \n车辆载重：21 22 23 \n车辆特征描述：" +
             HexRun(36, 16) + "\n车辆发动机号：" + HexRun(52, 16) + "\n"},
        {"B4", Numbered(0xB4, 101),
         "帧类型: B4\nOBU号:04 05 06 07 \n执行状态码:08\n卡余额:09 0a 0b 0c \n/******卡发行信息(0015文件)******/\n"
         "发卡方标识:" +
             HexRun(13, 8) + "\n卡类型:15\n卡片版本号:16\n卡片网络编号:17 18 \nCPU卡片内部编号:" + HexRun(25, 8) +
             "\n启用时间:" + HexRun(33, 4) + "\n到期时间:" + HexRun(37, 4) + "\n车牌号码:" + HexRun(41, 12) +
             "\n用户类型:35\n发卡自定义FCI数据:36 37 \n" + NumberedFile0019(56)},
        {"B5", Numbered(0xB5, 37),
         "帧类型: B5\nOBU号:04 05 06 07 \n执行状态码:08\n交易时间:" + HexRun(9, 7) +
             "\nPSAM卡交易序号:10 11 12 13 \nCPU卡交易序号:14 15 \n交易类型:16\n交易后余额:17 18 19 1a \n"
             "TAC码:1b 1c 1d 1e \n写系统时间:1f 20 21 22 \n"},
        {"C0", Numbered(0xC0, 21),
         "帧类型: C0\n距离当前的秒数:04 05 06 07 \n当前日期时间:" + HexRun(8, 7) +
             "\n车道模式:0f\n最小重读时间:10\n功率级数:11\n信道号:12\n"},
        {"C1", Numbered(0xC1, 10), "帧类型: C1\nOBU号：04 05 06 07 \n"},
        {"C2", Numbered(0xC2, 11), "帧类型: C2\nOBU号：04 05 06 07 \nStopType:08\n"},
        {"C3", Numbered(0xC3, 57),
         "帧类型: C3\nOBU号：04 05 06 07 \n过站信息（0019文件）：" + HexRun(8, 40) + "\n交易时间：" + HexRun(48, 7) +
             "\n"},
        {"C6", Numbered(0xC6, 64),
         "帧类型: C6\nOBU号：04 05 06 07 \n扣款额：08 09 0a 0b \n过站信息：" + HexRun(12, 43) + "\n交易时间：" +
             HexRun(55, 7) + "\n"},
        {"C7 of 11 bytes", Numbered(0xC7, 11), c7Head},
        {"C7 of 61 bytes", Numbered(0xC7, 61), c7Head + NumberedFile0019(9) + "交易时间：" + HexRun(52, 7) + "\n"},
        {"C7 of 12 bytes shows every line", Numbered(0xC7, 12),
         c7Head + "/*******过站信息(0019文件)*******/\n复合应用类型标识符:09\n记录长度:00\n应用锁定标志:ff\n"
                  "入口收费路网号:00 00 \n入口收费站号:00 00 \n入口收费车道号:00\n入口时间:00 00 00 00 \n车型:00\n"
                  "流通状态:00\n标识站:" +
             testframes::Zeros(9) + "\n收费员工号:00 00 00 \n入口班次:00\n车牌号码:" + testframes::Zeros(12) +
             "\n车辆种类:00\n预留:00 00 00 \n交易时间：" + testframes::Zeros(7) + "\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Shown(c.frame), c.text) << c.name;
}

// The long C7 carries the 0019 file's head and the four fixed bytes after
// the pass-station body: they show as the file's head, vehicle kind and
// reserved bytes.
TEST_F(ShaanXiDecoders, BuiltLongC7ShowsTheFileItCarries)
{
    // With the flag at 1 the builder makes the long form. Its body runs from the type byte on, so
    // Received has to add the frame's outer bytes before the decoder's offsets fit: 56 + 5 = 61.
    g_tradeParams.wrfileFlag = 1;
    unsigned char body[1024];
    int length = 0;
    CShaanXiProtocol::BuildC7(g_byC7Fields, &g_b4Record, body, &length);
    EXPECT_EQ(Shown(Received(Bytes(body, body + length))),
              "帧类型: C7\nOBU号：01 02 03 04 \n写文件参数:01\n/*******过站信息(0019文件)*******/\n"
              "复合应用类型标识符:aa\n记录长度:29\n应用锁定标志:00\n入口收费路网号:11 01 \n入口收费站号:22 02 \n"
              "入口收费车道号:03\n入口时间:65 e6 c4 d9 \n车型:05\n流通状态:04\n标识站:91 92 93 94 95 96 97 98 99 \n"
              "收费员工号:5a 5b 5c \n入口班次:01\n车牌号码:be a9 41 31 32 33 34 35 00 00 00 00 \n车辆种类:01\n"
              "预留:02 03 04 \n交易时间：20 24 03 05 07 08 09 \n");
}

// Three frames fill different fields of one record, so each check follows its own decode. The
// trade type 0x16 is simply the number of its offset, 22, in the B5.
TEST_F(ShaanXiDecoders, B0B5AndC6StoreTheirTacInputs)
{
    const TradeTacRecord& tac = g_tradeTacRecord;
    Shown(Numbered(0xB0, 25));
    EXPECT_EQ(Bytes(tac.psamTerminalNo, tac.psamTerminalNo + 6), Hex("05 06 07 08 09 0a"));
    Shown(Numbered(0xB5, 37));
    EXPECT_EQ(Bytes(tac.tradeTime, tac.tradeTime + 7), Hex("09 0a 0b 0c 0d 0e 0f"));
    EXPECT_EQ(Bytes(tac.psamTradeSerial, tac.psamTradeSerial + 4), Hex("10 11 12 13"));
    EXPECT_EQ(tac.tradeType, 0x16);
    Shown(Numbered(0xC6, 64));
    EXPECT_EQ(Bytes(tac.amount, tac.amount + 4), Hex("08 09 0a 0b"));
}

TEST_F(ShaanXiDecoders, BBAndBCAreSharedAndOtherTypesShowNothing)
{
    // The expected text comes from the shared decoder itself, so a change of wording there does
    // not break this test; it proves that DecodeFrame passes the same frame on.
    for (unsigned char type : {0xBB, 0xBC}) {
        const Bytes frame = Numbered(type, 20);
        EXPECT_EQ(Shown(frame), Decode(type == 0xBB ? DecodeBB : DecodeBC, frame)) << Byte(type);
    }
    // Getting "previous text" back means the decoder left the string alone instead of clearing it.
    // The 80 bytes rule out a frame that is merely too short for its type byte.
    for (unsigned char type : {0xB1, 0xB6, 0xB7, 0xB8, 0xB9, 0xBA, 0xC4, 0xC5, 0xC8, 0x4C})
        EXPECT_EQ(Shown(Numbered(type, 80)), "previous text") << Byte(type);
}

}  // namespace
