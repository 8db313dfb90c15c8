#pragma once

// The texts both 江西 variants' decoders print for numbered frames: offsets
// as the frame holds them (one less for a 江西Hollin frame).

#include <string>

#include "tests/protocol/framebytes.h"

namespace jiangxitest {

using testframes::Byte;
using testframes::HexRun;

// The 36-byte pass-station body from b.
inline std::string PassStationLines(int b)
{
    return "入口收费路网号:" + HexRun(b, 2) + "\n入口收费站号:" + HexRun(b + 2, 2) + "\n入口收费车道号:" + Byte(b + 4) +
           "\n入口时间:" + HexRun(b + 5, 4) + "\n车型:" + Byte(b + 9) + "\n流通状态:" + Byte(b + 10) + "\n标识站:" +
           HexRun(b + 11, 9) + "\n收费员工号:" + HexRun(b + 20, 3) + "\n入口班次:" + Byte(b + 23) + "\n车牌号码:" +
           HexRun(b + 24, 12) + "\n";
}

inline const std::string kPassStationHeading = "/**********过站信息**********/\n";

// The 43-byte file 0019 from s: header bytes, body, reserved bytes.
inline std::string File0019Lines(int s)
{
    return kPassStationHeading + "复合应用类型标识符:" + Byte(s) + "\n记录长度:" + Byte(s + 1) + "\n应用锁定标志:" +
           Byte(s + 2) + "\n" + PassStationLines(s + 3) + "预留:" + HexRun(s + 39, 4) + "\n";
}

// CA's 40 bytes from s: the body and the reserved bytes, no header.
inline std::string PassStationBodyLines(int s)
{
    return kPassStationHeading + PassStationLines(s) + "预留:" + HexRun(s + 36, 4) + "\n";
}

// B0, B3 and the start of B4 from the OBUID at o (3, or 4 with two start
// bytes).
inline std::string B0Text(int o)
{
    return "帧类型: B0\n主状态参数:" + Byte(o) + "\nPSAM卡个数:" + Byte(o + 1) + "\nPSAM卡1终端机编号：" + HexRun(o + 2, 6) +
           "\nPSAM卡2终端机编号：" + HexRun(o + 8, 6) + "\n算法标识：" + Byte(o + 14) + "\n厂商代码:" + HexRun(o + 15, 2) +
           "\nRSU编号：" + HexRun(o + 17, 2) + "\nRSU软件版本号：" + HexRun(o + 19, 2) + "\n保留字节：" + HexRun(o + 21, 5) +
           "\n";
}

inline std::string B3Text(int o)
{
    return "帧类型: B3\nOBU号：" + HexRun(o, 4) + "\n执行状态码:" + Byte(o + 4) + "\nOBU记载的车牌号：" + HexRun(o + 5, 12) +
           "\n车牌颜色：" + HexRun(o + 17, 2) + "\n车辆类型:" + Byte(o + 19) + "\n车辆用户类型:" + Byte(o + 20) +
           "\n车牌尺寸：" + HexRun(o + 21, 4) + "\n车轮数:" + Byte(o + 25) + "\n车轴数:" + Byte(o + 26) + "\n轴距：" +
           HexRun(o + 27, 2) + "\n车辆载重：" + HexRun(o + 29, 3) + "\n车辆特征描述：" + HexRun(o + 32, 16) +
           "\n车辆发动机号：" + HexRun(o + 48, 16) + "\n";
}

// B4 up to and with the file 0019; the variant adds its last line.
inline std::string B4Text(int o)
{
    return "帧类型: B4\nOBU号：" + HexRun(o, 4) + "\n执行状态码:" + Byte(o + 4) + "\n卡类型:" + Byte(o + 5) + "\n卡余额：" +
           HexRun(o + 6, 4) + "\n/******卡发行信息(0015文件)******/\n发卡方标识:" + HexRun(o + 10, 8) + "\n卡类型:" +
           Byte(o + 18) + "\n卡片版本号:" + Byte(o + 19) + "\n卡片网络编号:" + HexRun(o + 20, 2) + "\nCPU卡片内部编号:" +
           HexRun(o + 22, 8) + "\n启用时间:" + HexRun(o + 30, 4) + "\n到期时间:" + HexRun(o + 34, 4) + "\n车牌号码:" +
           HexRun(o + 38, 12) + "\n用户类型:" + Byte(o + 50) + "\n发卡自定义FCI数据:" + HexRun(o + 51, 2) + "\n" +
           File0019Lines(o + 53);
}

inline std::string B6Text(int o)
{
    return "帧类型: B6\nOBU号:" + HexRun(o, 4) + "\n执行状态码:" + Byte(o + 4) + "\nIC卡卡号：" + HexRun(o + 5, 8) +
           "\n消费时间：" + HexRun(o + 13, 7) + "\n密钥版本:" + Byte(o + 20) + "\n算法标识:" + Byte(o + 21) +
           "\nPSAM卡交易序号:" + HexRun(o + 22, 4) + "\nTAC码:" + HexRun(o + 26, 4) + "\n消费写文件时间:" + HexRun(o + 30, 4) +
           "\n";
}

}  // namespace jiangxitest
