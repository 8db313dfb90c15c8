/*
 * Parses GetSecure requests and responses into records with a fixed slot for each field, and
 * writes their lines from those slots. The request's length follows from its flag bits, so its
 * parser returns the bytes left behind it. The response parser takes no file length from the
 * frame; it searches for the head of a TransferChannel response and treats that, or the frame's
 * end, as its own end. It reports the find in two globals that the next response overwrites. The
 * line writers serve the single texts and the pair texts alike.
 */
#include "getsecure.h"

#include <algorithm>

#include "airmon/headertests.h"

namespace airmon {

int g_bTransferRsFollows = 0;
// Has a meaning only while the flag is 1: a new parse clears the flag but leaves the old offset
// standing.
int g_nTransferRsOffset = 0;

namespace {

// The head of a TransferChannel response written after another frame:
// segment header 91 or 99, Action-Response 18, DID 01, container 19,
// channel 01.
bool TransferRsHeadAt(const FrameView& frame, size_t k)
{
    return (frame[k] == 0x91 || frame[k] == 0x99) && frame[k + 1] == 0x18 && frame[k + 2] == 0x01 &&
           frame[k + 3] == 0x19 && frame[k + 4] == 0x01;
}

}  // namespace

int ParseGetSecureRq(const FrameView& frame, GetSecureRqRecord& record)
{
    record.fill(0);
    frame.CopyTo(record.data(), record.size(), 0, 0, 10);
    // i is the read position in the frame, while the record positions stay fixed. Without access
    // credentials, frame bytes 10 to 24 go to record 18 to 32, so the writer needs no shifting.
    size_t i = 10;
    if (GetBit(record[7], 3)) {
        frame.CopyTo(record.data(), record.size(), 10, i, 8);  // access credentials
        i += 8;
    }
    if (GetBit(record[7], 2)) {
        // Container type, option byte, FID, offset, length, RndRSU,
        // KeyIDforAuthen.
        frame.CopyTo(record.data(), record.size(), 18, i, 15);
        i += 15;
        // The option byte has just been copied to record 19, so this test must come after that
        // copy.
        if (GetBit(record[19], 7))
            record[33] = frame[i++];
    }
    // The size becomes an int before the subtraction, so a frame that is too short gives a
    // negative count instead of a huge unsigned one.
    return static_cast<int>(frame.size()) - static_cast<int>(i);
}

int ParseGetSecureRs(const FrameView& frame, GetSecureRsRecord& record)
{
    g_bTransferRsFollows = 0;
    record.fill(0);
    record.fileLength = 0;
    frame.CopyTo(record.data(), record.size(), 0, 0, 10);
    // No file data is announced, so the search is skipped and the flag stays 0: such a response is
    // taken as standing alone.
    if (!GetBit(record[8], 3))
        return 0;
    record[10] = frame[10];
    record[11] = frame[11];

    // The file data may hold the pattern too; the last head found wins. A
    // head inside the response's own fixed bytes cannot start a frame
    // after it.
    const size_t length = frame.size();
    // The bound keeps the five bytes of the pattern inside the frame and asks for at least one
    // more behind them.
    for (size_t k = kGetSecureRsFixedBytes; k + 5 < length; ++k) {
        if (TransferRsHeadAt(frame, k)) {
            g_bTransferRsFollows = 1;
            g_nTransferRsOffset = static_cast<int>(k);
        }
    }
    const int end = g_bTransferRsFollows ? g_nTransferRsOffset : static_cast<int>(length);
    // Can be negative for a short response. The true length is kept here, even beyond the record's
    // room, so that the writer can tell how much is not shown.
    record.fileLength = end - kGetSecureRsFixedBytes;

    // A response too short for its fixed bytes reads them at their places
    // behind no file data; zeros past the air frame's end.
    const size_t fileBytes = static_cast<size_t>(std::max(record.fileLength, 0));
    const size_t kept = std::min(fileBytes, kGetSecureFileRoom);
    frame.CopyTo(record.data(), record.size(), kGetSecureFilePos, kGetSecureFilePos, kept);
    record[kGetSecureFileCountPos] = static_cast<unsigned char>(kept);
    // Counts the whole file, not just the part kept; otherwise the Authenticator of a long file
    // would be read from the middle of its data.
    const size_t after = kGetSecureFilePos + fileBytes;
    frame.CopyTo(record.data(), record.size(), 92, after, 8);  // Authenticator
    record[100] = frame[after + 8];
    return 0;
}

void WriteGetSecureRqLines(AirText& t, const GetSecureRqRecord& r, const GetSecureRqLabels& labels)
{
    t.Text("MAC地址:").HexSpaced(&r[0], 4).End();
    t.Text("MAC控制域:").HexSpaced(r[4]).End();
    t.Text("LLC控制域:").HexSpaced(r[5]).End();
    t.Text("段字头:").HexSpaced(r[6]).End();
    t.End();
    t.Text("Action-Request:").Bits(r[7], 7, 4).End();
    t.Text("accessCredentialsOp:").Bits(r[7], 3, 3).End();
    t.Text("actionParamter,是否有参数:").Bits(r[7], 2, 2).End();
    t.Text("IID,有无IID:").Bits(r[7], 1, 1).End();
    t.Text("mode,是否需要应答:").Bits(r[7], 0, 0).Text("\n\n");
    t.Text("DID:").HexSpaced(r[8]).End();
    t.Text("ActionType:").HexSpaced(r[9]).End();
    if (GetBit(r[7], 3))
        t.Text(labels.accessCredentials).HexSpaced(&r[10], 8).End();
    // The slots from 18 on are zeros without a parameter, and printing them would look like real
    // values.
    if (!GetBit(r[7], 2))
        return;
    t.Text("GetSecureRq:").HexSpaced(r[18]).End();
    t.End();
    t.Text("KeyIDforEncryptOp:").Bits(r[19], 7, 7).End();
    t.Text("Fill:").Bits(r[19], 6, 0).Text("\n\n");
    t.Text("FID:").HexSpaced(r[20]).End();
    t.Text(labels.offset).HexSpaced(&r[21], 2).End();
    t.Text("length,操作数据的长度:").Hex(r[23]).End();
    t.Text("RndRSU,产生MAC用随机数:").HexSpaced(&r[kGetSecureRndRsuPos], 8).End();
    t.Text("KeyIDforAuthen,产生MAC用的密钥标识:").HexSpaced(r[32]).End();
    if (GetBit(r[19], 7))
        t.Text("KeyIDforEncrypt,加密密钥标识:").HexSpaced(r[33]).End();
}

void WriteGetSecureRsLines(AirText& t, const GetSecureRsRecord& r)
{
    t.Text("MAC地址:").HexSpaced(&r[0], 4).End();
    t.Text("MAC控制域:").HexSpaced(r[4]).End();
    t.Text("LLC控制域:").HexSpaced(r[5]).End();
    t.Text("状态子域:").HexSpaced(r[6]).End();
    t.Text("段字头:").HexSpaced(r[7]).End();
    t.Text("Action-Response:").Bits(r[8], 7, 0).End();
    t.Text("DID:").HexSpaced(r[9]).End();
    if (GetBit(r[8], 3)) {
        t.Text("GetSecureRs:").HexSpaced(r[10]).End();
        t.Text("FID:").HexSpaced(r[11]).End();
        // The count is bounded once more, so the bytes read stay inside the file area whatever the
        // record holds.
        const size_t kept = std::min<size_t>(r[kGetSecureFileCountPos], kGetSecureFileRoom);
        t.Text("file:").HexSpaced(&r[kGetSecureFilePos], kept).End();
        // Compared as signed numbers: a negative length from a short response then adds no line,
        // where an unsigned one would report a huge surplus.
        if (r.fileLength > static_cast<int>(kept))
            t.BytesNotShown(static_cast<size_t>(r.fileLength) - kept);
        t.Text("Authenticator:").HexSpaced(&r[92], 8).End();
    }
    t.Text("ReturnStatus:").HexSpaced(r[100]).End();
}

std::string DecodeGetSecureRqText(const GetSecureRqRecord& record)
{
    AirText t;
    t.Text("帧类型: Getsecure_rq\n");
    WriteGetSecureRqLines(t, record);
    return t.str();
}

std::string DecodeGetSecureRsText(const GetSecureRsRecord& record)
{
    AirText t;
    t.Text("帧类型: Getsecure_rs\n");
    WriteGetSecureRsLines(t, record);
    return t.str();
}

}  // namespace airmon
