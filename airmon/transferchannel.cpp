/*
 * Parses TransferChannel requests and responses into fixed records and writes the records as text.
 * Both parsers copy the fixed fields, let ReadApduList walk the variable list when the option bit
 * is set, and return how many bytes of the air frame are left, which shows where a following frame
 * would start. A record has limited room for APDUs, but the walk covers the whole announced list
 * and the writers report what was not kept. MAC lines and head lines are written apart, because a
 * second frame has no MAC fields.
 */
#include "transferchannel.h"

#include <algorithm>

#include "airmon/headertests.h"

namespace airmon {

namespace {

// Reads the APDU list from position i: the count, then each entry's length
// and bytes. Returns the position after the last entry. Count and lengths
// are single bytes, so the walk is short whatever they say; past the frame's
// end they read 0.
template <size_t N>
size_t ReadApduList(const FrameView& frame, std::array<unsigned char, N>& record, size_t i)
{
    // Taken from the record, so the caller must have copied the count there first.
    const unsigned char count = record[kApduCountPos];
    for (size_t j = 0; j < count; ++j) {
        const unsigned char length = frame[i++];
        // Entries past the room are not stored but still walked; otherwise the position returned
        // would be wrong, and with it the response's status byte.
        if (j < kApduRoom) {
            record[kApduLengthPos + j] = length;
            frame.CopyTo(record.data(), N, kApduBytesPos + kApduBytesRoom * j, i,
                         std::min<size_t>(length, kApduBytesRoom));
        }
        // Moves on by the announced length, not the stored one. Starting at position 13, entries
        // of 5 and 2 bytes end the walk at 22.
        i += length;
    }
    return i;
}

// The APDU blocks: the heading, "长度:" and "内容:" of each APDU the record
// keeps.
template <size_t N>
void WriteApduBlocks(AirText& t, const std::array<unsigned char, N>& r, const char* heading)
{
    const size_t count = r[kApduCountPos];
    for (size_t j = 0; j < std::min(count, kApduRoom); ++j) {
        const size_t length = r[kApduLengthPos + j];
        // The record keeps the announced length, which can pass the bytes stored. Reading is held
        // to the entry's own room, and the rest is reported as a number.
        const size_t shown = std::min(length, kApduBytesRoom);
        t.Text(heading).Decimal(static_cast<int>(j + 1)).Text("条指令:").End();
        t.Text("长度:").Decimal(static_cast<int>(length)).End();
        t.Text("内容:").HexSpaced(&r[kApduBytesPos + kApduBytesRoom * j], shown).End();
        if (length > shown)
            t.BytesNotShown(length - shown);
        t.End();
    }
    if (count > kApduRoom)
        t.ApdusNotShown(static_cast<int>(count - kApduRoom));
}

// Both values are made signed before subtracting, as size_t would wrap to a huge number: a 12-byte
// frame whose fields run up to 15 gives -3.
int Left(const FrameView& frame, size_t i) { return static_cast<int>(frame.size()) - static_cast<int>(i); }

}  // namespace

int ParseTransferChannelRq(const FrameView& frame, TransferChannelRqRecord& record, int second)
{
    record.fill(0);
    size_t i = 0;
    if (!second) {
        frame.CopyTo(record.data(), record.size(), 0, 0, 6);
        i = 6;
    }
    frame.CopyTo(record.data(), record.size(), 6, i, 4);
    i += 4;
    // Without the parameter bit the request ends at its ActionType. The APDU count stays 0, and
    // what is left counts from byte 10, or from byte 4 in the second form.
    if (!GetBit(record[7], 2))
        return Left(frame, i);
    frame.CopyTo(record.data(), record.size(), 10, i, 3);  // container type, ChannelID, count
    i += 3;
    return Left(frame, ReadApduList(frame, record, i));
}

int ParseTransferChannelRs(const FrameView& frame, TransferChannelRsRecord& record, int second)
{
    record.fill(0);
    size_t i = 0;
    if (!second) {
        frame.CopyTo(record.data(), record.size(), 0, 0, 7);
        i = 7;
    }
    frame.CopyTo(record.data(), record.size(), 7, i, 3);
    i += 3;
    if (GetBit(record[8], 3)) {
        frame.CopyTo(record.data(), record.size(), 10, i, 3);  // container type, channelID, count
        i = ReadApduList(frame, record, i + 3);
    }
    // The status follows the list, so its place in the frame varies while its place in the record
    // is fixed. Without a container it is frame byte 10 in the whole form.
    record[kTransferRsStatusPos] = frame[i++];
    return Left(frame, i);
}

void WriteTransferChannelRqMacLines(AirText& t, const TransferChannelRqRecord& r)
{
    t.Text("MAC地址:").HexSpaced(&r[0], 4).End();
    t.Text("MAC控制域:").HexSpaced(r[4]).End();
    t.Text("LLC控制域:").HexSpaced(r[5]).End();
}

void WriteTransferChannelRqHeadLines(AirText& t, const TransferChannelRqRecord& r,
                                     const TransferChannelRqLabels& labels)
{
    t.Text("段字头:").HexSpaced(r[6]).End();
    t.End();
    t.Text("Action-Request:").Bits(r[7], 7, 4).End();
    t.Text(labels.accessCredentials).Bits(r[7], 3, 3).End();
    t.Text(labels.actionParameter).Bits(r[7], 2, 2).End();
    t.Text(labels.iid).Bits(r[7], 1, 1).End();
    t.Text(labels.mode).Bits(r[7], 0, 0).Text("\n\n");
    t.Text("DID:").HexSpaced(r[8]).End();
    t.Text("ActionType:").HexSpaced(r[9]).End();
    // With the bit clear the parser left the fields below at 0, so writing them would show a
    // channel and a list the frame never carried.
    if (!GetBit(r[7], 2))
        return;
    t.Text("ChannelRq:").HexSpaced(r[10]).End();
    t.Text("ChannelID:").HexSpaced(r[11]).End();
    t.End();
    t.Text("APDULIST,指令条数:").HexSpaced(r[kApduCountPos]).End();
    WriteApduBlocks(t, r, "第");
}

// The response has a status subfield the request lacks, which puts its segment header at record 7
// instead of 6.
void WriteTransferChannelRsMacLines(AirText& t, const TransferChannelRsRecord& r)
{
    t.Text("MAC地址:").HexSpaced(&r[0], 4).End();
    t.Text("MAC控制域:").HexSpaced(r[4]).End();
    t.Text("LLC控制域:").HexSpaced(r[5]).End();
    t.Text("状态子域:").HexSpaced(r[6]).End();
}

void WriteTransferChannelRsHeadLines(AirText& t, const TransferChannelRsRecord& r)
{
    t.Text("段字头:").HexSpaced(r[7]).End();
    t.Text("Action-Response:").Bits(r[8], 7, 0).End();
    t.Text("DID:").HexSpaced(r[9]).End();
    if (GetBit(r[8], 3)) {
        t.Text("ChannelRs:").HexSpaced(r[10]).End();
        t.Text("channelID:").HexSpaced(r[11]).End();
        t.End();
        t.Text("指令返回数:").HexSpaced(r[kApduCountPos]).End();
        WriteApduBlocks(t, r, "返回的第");
    }
    // Written outside the test because the parser fills the status with or without a container.
    t.Text("ReturnStatus:").HexSpaced(r[kTransferRsStatusPos]).End();
}

// Suits a record parsed in the whole form; after the second form the MAC fields would all show as
// 0.
std::string DecodeTransferChannelRqText(const TransferChannelRqRecord& record)
{
    AirText t;
    t.Text("帧类型: TransferChannel_rq\n");
    WriteTransferChannelRqMacLines(t, record);
    WriteTransferChannelRqHeadLines(t, record);
    return t.str();
}

std::string DecodeTransferChannelRsText(const TransferChannelRsRecord& record)
{
    AirText t;
    t.Text("帧类型: TransferChannel_rs\n");
    WriteTransferChannelRsMacLines(t, record);
    WriteTransferChannelRsHeadLines(t, record);
    return t.str();
}

}  // namespace airmon
