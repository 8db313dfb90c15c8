#pragma once

#include <array>
#include <string>

#include "airmon/airtext.h"
#include "platform/frameview.h"

namespace airmon {

// GetSecure: the RSU asks the OBU for a stretch of one of its files, secured
// by an authenticator over the RSU's random number; the OBU returns the
// data, the authenticator and a return status. The parsers copy the air
// frame into fixed records (what the frame does not carry stays 0); the
// decoders write the text of every field present.

struct GetSecureRqRecord : std::array<unsigned char, 34> {};
struct GetSecureRsRecord : std::array<unsigned char, 101> {
    // The file-data length the frame gives: may pass the kGetSecureFileRoom
    // bytes kept at record 12, or be negative for a frame too short for its
    // 21 fixed bytes. Record 91 holds the count kept.
    int fileLength = 0;
};

inline constexpr size_t kGetSecureRndRsuPos = 24;  // record position of RndRSU
inline constexpr size_t kGetSecureFilePos = 12;
inline constexpr size_t kGetSecureFileRoom = 79;
inline constexpr size_t kGetSecureFileCountPos = 91;
// The response's bytes besides its file data.
inline constexpr int kGetSecureRsFixedBytes = 21;

// Set by ParseGetSecureRs: 1 when a TransferChannel response starts inside
// the same air frame after the GetSecure response, at g_nTransferRsOffset
// (left as it was when none is found). Window thread only.
extern int g_bTransferRsFollows;
extern int g_nTransferRsOffset;

// Returns the bytes left in the air frame after the request: 0 when it is
// alone, n > 0 when a second frame starts at length - n, negative when the
// request's own fields run past the air frame's end.
int ParseGetSecureRq(const FrameView& frame, GetSecureRqRecord& record);
// Returns 0. Only a TransferChannel response head at or after position 21,
// where the GetSecure response's fixed bytes fit before it, counts.
int ParseGetSecureRs(const FrameView& frame, GetSecureRsRecord& record);

// The lines from "MAC地址:" on. The combined GetSecure and TransferChannel
// request relabels two of them.
struct GetSecureRqLabels {
    const char* accessCredentials = "accessCredentials:";
    const char* offset = "offset,操作数据起始位:";
};
void WriteGetSecureRqLines(AirText& text, const GetSecureRqRecord& record, const GetSecureRqLabels& labels = {});
void WriteGetSecureRsLines(AirText& text, const GetSecureRsRecord& record);

std::string DecodeGetSecureRqText(const GetSecureRqRecord& record);
std::string DecodeGetSecureRsText(const GetSecureRsRecord& record);

}  // namespace airmon
