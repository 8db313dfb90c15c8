/*
 * Splits an air frame that may hold two frames back to back and turns it into one text. Each
 * AirFrame function parses the first frame, learns from that parser where it stopped, tests the
 * header found there and, on a match, parses the rest as a second frame and hands both records to
 * a pair text function. Three of the first-frame parsers return the number of bytes left. The
 * GetSecure response parser reports through two globals instead, which must be read before it runs
 * again. The text functions work from the records alone and never look at the frame.
 */
#include "airpairs.h"

#include "airmon/headertests.h"

namespace airmon {

namespace {

// The second frame: the bytes from where it starts to the air frame's end.
FrameView FrameFrom(const FrameView& air, size_t start) { return air.Sub(start, air.size() - start); }

// Starts a pair text. Both strings bring their own line ends, and the title's two give the empty
// line under it.
AirText PairHeadings(const char* pair, const char* first)
{
    AirText t;
    t.Text(pair).Text(first);
    return t;
}

}  // namespace

std::string DecodeGetSecureRqTransferChannelRqText(const GetSecureRqRecord& first,
                                                   const TransferChannelRqRecord& second)
{
    AirText t = PairHeadings("帧类型:Getsecure_rq U transferchannel_rq\n\n", "第一包，帧类型: Getsecure_rq\n");
    // Only these two labels are the caller's choice; WriteGetSecureRqLines fixes the wording of
    // its other lines.
    WriteGetSecureRqLines(t, first, {"accessCredentials,访问许可:", "offset,操作数据起始位置:"});
    t.End();
    t.Text("第二包，帧类型: TransferChannel_rq\n");
    // The second frame begins at its segment header and has no MAC part, so only its head lines
    // are written.
    WriteTransferChannelRqHeadLines(t, second, kPairedTransferChannelRqLabels);
    return t.str();
}

std::string DecodeGetSecureRsTransferRsText(const GetSecureRsRecord& first, const TransferChannelRsRecord& second)
{
    AirText t = PairHeadings("帧类型:Getsecure_rs U transfer_rs\n\n", "第一包，帧类型: Getsecure_rs\n");
    WriteGetSecureRsLines(t, first);
    // No empty line before the second heading in this pair.
    t.Text("第二包，帧类型: TransferChannel_rs\n");
    WriteTransferChannelRsHeadLines(t, second);
    return t.str();
}

std::string DecodeTransferChannelRqSetMmiRqText(const TransferChannelRqRecord& first, const SetMmiRqRecord& second)
{
    AirText t = PairHeadings("帧类型:TransferChannel_rq U SetMMI_rq\n\n", "第一包，帧类型: TransferChannel_rq\n");
    // The MAC lines have a writer of their own, so the head writer can serve a first and a second
    // frame alike. Both calls are needed for a first frame.
    WriteTransferChannelRqMacLines(t, first);
    WriteTransferChannelRqHeadLines(t, first);
    t.End();
    t.Text("第二包，帧类型: SetMMI_rq\n");
    WriteSetMmiRqHeadLines(t, second);
    return t.str();
}

std::string DecodeTransferChannelRqPairText(const TransferChannelRqRecord& first,
                                            const TransferChannelRqRecord& second)
{
    AirText t = PairHeadings("帧类型:TransferChan_rq U TransferChan_rq\n\n", "第一包，帧类型: TransferChannel_rq\n");
    WriteTransferChannelRqMacLines(t, first);
    WriteTransferChannelRqHeadLines(t, first);
    t.End();
    t.Text("第二包，帧类型: TransferChannel_rq\n");
    WriteTransferChannelRqHeadLines(t, second);
    return t.str();
}

std::string DecodeTransferChannelRsPairText(const TransferChannelRsRecord& first,
                                            const TransferChannelRsRecord& second)
{
    AirText t = PairHeadings("帧类型:TransferChan_rs U TransferChan_rs\n\n", "第一包，帧类型: TransferChannel_rs\n");
    WriteTransferChannelRsMacLines(t, first);
    WriteTransferChannelRsHeadLines(t, first);
    t.End();
    t.Text("第二包，帧类型: TransferChannel_rs\n");
    WriteTransferChannelRsHeadLines(t, second);
    return t.str();
}

std::string DecodeTransferChannelRsSetMmiRsText(const TransferChannelRsRecord& first, const SetMmiRsRecord& second)
{
    AirText t = PairHeadings("帧类型:TransferChannel_rs U SetMMI_rs\n\n", "第一包，帧类型: TransferChannel_rs\n");
    WriteTransferChannelRsMacLines(t, first);
    WriteTransferChannelRsHeadLines(t, first);
    t.End();
    t.Text("第二包，帧类型: SetMMI_rs\n");
    WriteSetMmiRsHeadLines(t, second);
    return t.str();
}

// The sign of the parser's result picks the outcome: negative gives the empty text, zero the
// single text, and a positive count leads to the test of a second frame.
std::string DecodeGetSecureRqAirFrame(const FrameView& air)
{
    GetSecureRqRecord first;
    const int left = ParseGetSecureRq(air, first);
    if (left < 0)
        return {};
    if (left == 0)
        return DecodeGetSecureRqText(first);
    // Counting back from the end gives the second frame's start. With access credentials and a
    // parameter but no encryption key, the request takes 10 + 8 + 15 = 33 bytes, so a 45-byte air
    // frame leaves 12 and the second frame starts at byte 33.
    const FrameView next = FrameFrom(air, air.size() - static_cast<size_t>(left));
    // The header tests return 0 for a match. The argument 1 asks for the form of a second frame,
    // and the parser below must get the same value, or it would read the fields at the wrong
    // places.
    if (TestTransferChannelRqHeader(next, 1) != 0)
        return {};
    TransferChannelRqRecord second;
    ParseTransferChannelRq(next, second, 1);
    return DecodeGetSecureRqTransferChannelRqText(first, second);
}

std::string DecodeGetSecureRsAirFrame(const FrameView& air)
{
    GetSecureRsRecord first;
    // The return value is 0 on every path and tells nothing; whether and where a second frame
    // starts is in the two globals this call sets.
    ParseGetSecureRs(air, first);
    if (!g_bTransferRsFollows)
        return DecodeGetSecureRsText(first);
    // The offset is valid only because the flag was just found set. It is then below the frame's
    // size, so the subtraction in FrameFrom cannot wrap.
    const FrameView next = FrameFrom(air, static_cast<size_t>(g_nTransferRsOffset));
    if (TestTransferChannelRsHeader(next, 1) != 0)
        return {};
    TransferChannelRsRecord second;
    ParseTransferChannelRs(next, second, 1);
    return DecodeGetSecureRsTransferRsText(first, second);
}

std::string DecodeTransferChannelRqAirFrame(const FrameView& air)
{
    TransferChannelRqRecord first;
    // The argument 0 asks for the form of a whole air frame, MAC part included.
    const int left = ParseTransferChannelRq(air, first, 0);
    if (left < 0)
        return {};
    if (left == 0)
        return DecodeTransferChannelRqText(first);
    const FrameView next = FrameFrom(air, air.size() - static_cast<size_t>(left));
    // The two request tests exclude each other by the ActionType.
    if (TestSetMmiRqHeader(next, 1) == 0) {
        SetMmiRqRecord second;
        ParseSetMmiRq(next, second, 1);
        return DecodeTransferChannelRqSetMmiRqText(first, second);
    }
    if (TestTransferChannelRqHeader(next, 1) == 0) {
        TransferChannelRqRecord second;
        ParseTransferChannelRq(next, second, 1);
        return DecodeTransferChannelRqPairText(first, second);
    }
    // Bytes follow but match neither request, so the first frame is not shown either, although it
    // was parsed.
    return {};
}

// Works like the request version, with one difference: the order of the two header tests decides
// the result here and must be kept.
std::string DecodeTransferChannelRsAirFrame(const FrameView& air)
{
    TransferChannelRsRecord first;
    const int left = ParseTransferChannelRs(air, first, 0);
    if (left < 0)
        return {};
    if (left == 0)
        return DecodeTransferChannelRsText(first);
    const FrameView next = FrameFrom(air, air.size() - static_cast<size_t>(left));
    // The second-form SetMMI response test takes every response, so the
    // TransferChannel response goes first.
    if (TestTransferChannelRsHeader(next, 1) == 0) {
        TransferChannelRsRecord second;
        ParseTransferChannelRs(next, second, 1);
        return DecodeTransferChannelRsPairText(first, second);
    }
    if (TestSetMmiRsHeader(next, 1) == 0) {
        SetMmiRsRecord second;
        ParseSetMmiRs(next, second, 1);
        return DecodeTransferChannelRsSetMmiRsText(first, second);
    }
    return {};
}

}  // namespace airmon
