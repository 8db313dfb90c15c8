/*
 * Copies a SetMMI request or response from the air frame into a fixed record and writes the record
 * out as labelled text. A field has the same record position in the whole and the second form, so
 * the head-line writers need not know which one was parsed. Each parser clears the record and
 * copies the fields in frame order; a bit in the action byte decides whether the optional fields
 * are read and shown.
 */
#include "setmmi.h"

#include "airmon/headertests.h"

namespace airmon {

void ParseSetMmiRq(const FrameView& frame, SetMmiRqRecord& record, int second)
{
    record.fill(0);
    size_t i = 0;
    if (!second) {
        frame.CopyTo(record.data(), record.size(), 0, 0, 6);
        i = 6;
    }
    // Record bytes 6 to 9 come from frame bytes 6 to 9 in the whole form and 0 to 3 in the second.
    // They must be in place before record 7 is tested below.
    frame.CopyTo(record.data(), record.size(), 6, i, 4);
    if (GetBit(record[7], 2))
        frame.CopyTo(record.data(), record.size(), 10, i + 4, 2);  // container type, Parameter
}

void ParseSetMmiRs(const FrameView& frame, SetMmiRsRecord& record, int second)
{
    record.fill(0);
    size_t i = 0;
    if (!second) {
        frame.CopyTo(record.data(), record.size(), 0, 0, 7);
        i = 7;
    }
    frame.CopyTo(record.data(), record.size(), 7, i, 3);
    i += 3;
    // The container type is optional and moves the status on by one: in the whole form the status
    // is frame byte 10 without it and 11 with it.
    if (GetBit(record[8], 3))
        record[10] = frame[i++];  // container type
    record[11] = frame[i];
}

void WriteSetMmiRqHeadLines(AirText& t, const SetMmiRqRecord& r)
{
    t.Text("段字头:").HexSpaced(r[6]).End();
    t.End();
    t.Text("Action-Request:").Bits(r[7], 7, 4).End();
    t.Text("accessCredentials,是否需要认证:").Bits(r[7], 3, 3).End();
    t.Text("actionaParamter,是否有参数:").Bits(r[7], 2, 2).End();
    t.Text("IID,是否有IID:").Bits(r[7], 1, 1).End();
    t.Text("mode,是否需要应答:").Bits(r[7], 0, 0).Text("\n\n");
    t.Text("DID:").HexSpaced(r[8]).End();
    t.Text("ActionType:").HexSpaced(r[9]).End();
    if (GetBit(r[7], 2)) {
        t.Text("SetMMI.rq:").HexSpaced(r[10]).End();
        t.Text("Parameter:").HexSpaced(r[11]).End();
    }
}

void WriteSetMmiRsHeadLines(AirText& t, const SetMmiRsRecord& r)
{
    t.Text("段字头:").HexSpaced(r[7]).End();
    t.Text("Action-Response:").Bits(r[8], 7, 0).End();
    t.Text("DID:").HexSpaced(r[9]).End();
    if (GetBit(r[8], 3))
        t.Text("SetMMIRs:").HexSpaced(r[10]).End();
    t.Text("ReturnStatus:").HexSpaced(r[11]).End();
}

std::string DecodeSetMmiRqText(const SetMmiRqRecord& r)
{
    AirText t;
    t.Text("帧类型: SetMMI_rq\n");
    t.Text("MAC地址:").HexSpaced(&r[0], 4).End();
    t.Text("MAC控制域:").HexSpaced(r[4]).End();
    t.Text("LLC控制域:").HexSpaced(r[5]).End();
    WriteSetMmiRqHeadLines(t, r);
    return t.str();
}

std::string DecodeSetMmiRsText(const SetMmiRsRecord& r)
{
    AirText t;
    t.Text("帧类型: SetMMI_rs\n");
    t.Text("MAC地址:").HexSpaced(&r[0], 4).End();
    t.Text("MAC控制域:").HexSpaced(r[4]).End();
    t.Text("LLC控制域:").HexSpaced(r[5]).End();
    t.Text("状态子域:").HexSpaced(r[6]).End();
    WriteSetMmiRsHeadLines(t, r);
    return t.str();
}

}  // namespace airmon
