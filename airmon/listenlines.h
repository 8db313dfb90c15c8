#pragma once

#include <string>

#include "airmon/airframelist.h"
#include "protocol/airobserver.h"

namespace airmon {

// The lines of the air-frame list: one per listen frame, coloured by the
// kind of the air frame it carries, the list saved to the listen log and
// started afresh at 500 lines, and the air frames handed to the air
// observer. A listen frame's content, FF bytes escaped as FE 01 and FE as
// FE 00: direction (1 down, 2 up), the listen device's 4-byte time stamp,
// the air frame, two check bytes, the channel mark, one more byte.

// Room for one listen frame as the cutter hands it over, FF to FF.
inline constexpr int kListenFrameBytes = 252;
// Fewer content bytes than this carry an air frame of under 5 bytes.
inline constexpr int kListenContentMin = 14;
inline constexpr int kAirListLimit = 500;

inline constexpr const char* kAirListHeader1 =
    "------------------------------------信道上下行测试程序1.0-------------------------------------";
inline constexpr const char* kAirListHeader2 =
    "--------------上下行------------时间信息-------------------------帧内容-----------------------";

// The channel number (0 A, 1 B, 2 C) and the scaled time of the last
// downlink or uplink frame that was not dropped; -1 and 0 at start. Window
// thread only.
extern int g_nListenChannel;
extern int g_nLastListenTime;

// Undoes the escapes of the bytes between the first and the last of the
// length received bytes into target (room for targetSize bytes) and sets
// length to the number of bytes written. Returns 1, writing nothing, when
// the first byte is not FF or the content would not fit; 0 otherwise. An FE
// as the last content byte stays FE.
int UnescapeListenFrame(const unsigned char* received, unsigned char* target, int targetSize, int* length);

// The line builders, one per direction byte. frame runs from the opening to
// the closing FF (count bytes, both included); frames longer than
// kListenFrameBytes are dropped.
void ShowDownlinkAirFrame(const unsigned char* frame, int count, AirFrameList& list);
void ShowUplinkAirFrame(const unsigned char* frame, int count, AirFrameList& list);
void ShowUnknownAirFrame(const unsigned char* frame, int count, AirFrameList& list);

// Appends the list's lines, each with "\r\n", to
// ".//ListenLog// data<yyyymmdd_hhmmss>.txt" when the folder "ListenLog"
// exists; nothing otherwise.
void SaveListenLog(const AirFrameList& list);
// The listen log a save at this moment writes to.
std::string ListenLogPath();

}  // namespace airmon
