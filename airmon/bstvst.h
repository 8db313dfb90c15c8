#pragma once

#include <array>
#include <string>

#include "platform/frameview.h"

// The BST, the RSU's broadcast that opens a transaction on the air, and the
// VST, the OBU's answer. Their parsers copy the air frame into fixed records
// (fields that are not present stay 0); their decoders write the text of
// every field. The frame view bounds the reads: bytes past the air frame's
// end read 0.

struct BstRecord : std::array<unsigned char, 32> {};
struct VstRecord : std::array<unsigned char, 330> {};

// Where the VST keeps its variable parts, and how much room they have.
inline constexpr size_t kVstDefaultNumberPos = 42;
inline constexpr size_t kVstDefaultNumberRoom = 54;
inline constexpr size_t kVstIccInfoPos = 157;
inline constexpr size_t kVstIccInfoRoom = 149;
inline constexpr size_t kVstIccInfoCountPos = 306;

// The system-information length the last BST with file-read parameters asked
// for (its sysInfoFileMode byte); the VST parser and decoder read it. It
// follows the BST the operator selected last, not the one heard last.
// Window thread only.
extern int g_nBstSysInfoLen;

void ParseBst(const FrameView& frame, BstRecord& record);
// The frame's length (the view's size) places the ICCInfo count so that
// the fields after it end at the frame's last byte.
void ParseVst(const FrameView& frame, VstRecord& record);

std::string DecodeBstText(const BstRecord& record);
std::string DecodeVstText(const VstRecord& record);

// "（name）:" of a BeaconID vendor code; "（未知厂商天线）:" outside 1..20.
std::string BeaconVendorText(unsigned char code);
// "(北京)" and the others by the GBK code the ContractProvider begins with;
// "(**)" for none.
std::string ContractRegionText(const VstRecord& record);
