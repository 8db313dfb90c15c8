/*
 * Copies the leading bytes of three short frame kinds into records and prints them field by field.
 * No field is treated as optional, so a record index is also the byte's position in the air frame,
 * and the flag bits are printed without steering anything. No state is shared between calls; a
 * record only has to be parsed before it is decoded.
 */
#include "eventspecial.h"

#include "airmon/airtext.h"

namespace airmon {

namespace {

// N comes from the record's type and serves as both room and count, so a resized record needs no
// change here.
template <size_t N>
void CopyLeadingBytes(const FrameView& frame, std::array<unsigned char, N>& record)
{
    record.fill(0);
    frame.CopyTo(record.data(), N, 0, 0, N);
}

}  // namespace

void ParseEventReport(const FrameView& frame, EventReportRecord& record)
{
    CopyLeadingBytes(frame, record);
}

// The result is 0 whatever the frame holds, so it does not tell a short frame from a full one.
int ParseSpecialRq(const FrameView& frame, SpecialRqRecord& record)
{
    CopyLeadingBytes(frame, record);
    return 0;
}

int ParseSpecialRs(const FrameView& frame, SpecialRsRecord& record)
{
    CopyLeadingBytes(frame, record);
    return 0;
}

// Unlike the BST and VST texts, these show every single byte with its blank.
std::string DecodeEventReportText(const EventReportRecord& r)
{
    AirText t;
    t.Text("帧类型: Event_report\n");
    t.Text("MAC地址:").HexSpaced(&r[0], 4).End();
    t.Text("MAC控制域:").HexSpaced(r[4]).End();
    t.Text("LLC控制域:").HexSpaced(r[5]).End();
    t.Text("head:").HexSpaced(r[6]).End();
    t.End();
    // The five lines split byte 7 without overlap: 0x61 shows as 0110, 0, 0, 0 and 1.
    t.Text("Event_Report-Request:").Bits(r[7], 7, 4).End();
    t.Text("accessCredentials:").Bits(r[7], 3, 3).End();
    t.Text("actionParamter:").Bits(r[7], 2, 2).End();
    t.Text("IID:").Bits(r[7], 1, 1).End();
    t.Text("mode:").Bits(r[7], 0, 0).Text("\n\n");
    t.Text("DID:").HexSpaced(r[8]).End();
    t.Text("EventType:").HexSpaced(r[9]).End();
    return t.str();
}

std::string DecodeSpecialRqText(const SpecialRqRecord& r)
{
    AirText t;
    t.Text("帧类型: Special_rq\n");
    t.Text("MAC地址:").HexSpaced(&r[0], 4).End();
    t.Text("MAC控制域:").HexSpaced(r[4]).End();
    t.Text("LLC控制域:").HexSpaced(r[5]).End();
    t.Text("段字头:").HexSpaced(r[6]).End();
    t.End();
    // The last line has no line end.
    t.Text("SpecialNumber:").HexSpaced(&r[7], 4);
    return t.str();
}

std::string DecodeSpecialRsText(const SpecialRsRecord& r)
{
    AirText t;
    t.Text("帧类型: Special_rs\n");
    t.Text("MAC地址:").HexSpaced(&r[0], 4).End();
    t.Text("MAC控制域:").HexSpaced(r[4]).End();
    t.Text("LLC控制域:").HexSpaced(r[5]).End();
    // The response has this status byte where the request has its segment header, so its later
    // fields stand one byte further on.
    t.Text("状态子域:").HexSpaced(r[6]).End();
    t.Text("段字头:").HexSpaced(r[7]).End();
    t.Text("Action-Response:").Bits(r[8], 7, 0).End();
    t.Text("DID:").HexSpaced(r[9]).End();
    // Nine bytes, 10 to 18, against four in the request; the return status takes the record's last
    // byte.
    t.Text("SpecialNumber:").HexSpaced(&r[10], 9).End();
    t.Text("ReturnStatus:").HexSpaced(r[19]).End();
    return t.str();
}

}  // namespace airmon
