#pragma once

#include <array>
#include <string>

#include "platform/frameview.h"

namespace airmon {

// The BST, the RSU's broadcast that opens a transaction on the air, and the
// VST, the OBU's answer. Their parsers copy the air frame into fixed records
// (fields that are not present stay 0); their decoders write the text of
// every field. The frame view bounds the reads: bytes past the air frame's
// end read 0.

struct BstRecord : std::array<unsigned char, 32> {};
struct VstRecord : std::array<unsigned char, 330> {};

// Where each record keeps its fields, so that the parser and the decoder
// read the same byte. Up to its file lengths the BST record keeps each byte
// at its frame position.
inline constexpr size_t kBstMacAddress = 0;
inline constexpr size_t kBstMacControl = 4;
inline constexpr size_t kBstLlcControl = 5;
inline constexpr size_t kBstSegmentHeader = 6;
inline constexpr size_t kBstFlags = 7;
inline constexpr size_t kBstBeaconId = 8;
inline constexpr size_t kBstUnixTime = 12;
inline constexpr size_t kBstProfile = 16;
inline constexpr size_t kBstMandApplications = 17;
inline constexpr size_t kBstOptions = 18;
inline constexpr size_t kBstParameter = 19;
inline constexpr size_t kBstPretreatPara = 20;
inline constexpr size_t kBstReadFlags = 21;
inline constexpr size_t kBstSysInfoFileMode = 22;
inline constexpr size_t kBstFileLengths = 23;  // two bytes for each of four files
inline constexpr size_t kBstProfileList = 31;

inline constexpr size_t kVstMacAddress = 0;
inline constexpr size_t kVstMacControl = 4;
inline constexpr size_t kVstLlcControl = 5;
inline constexpr size_t kVstStatus = 6;
inline constexpr size_t kVstSegmentHeader = 7;
inline constexpr size_t kVstFlags = 8;
inline constexpr size_t kVstProfile = 9;
inline constexpr size_t kVstApplicationList = 10;
inline constexpr size_t kVstOptions = 11;
inline constexpr size_t kVstDid = 12;
inline constexpr size_t kVstPresence = 13;
inline constexpr size_t kVstSysInfoFile = 14;
inline constexpr size_t kVstContractProvider = 15;
inline constexpr size_t kVstContractType = 23;
inline constexpr size_t kVstContractVersion = 24;
inline constexpr size_t kVstContractSerial = 25;
inline constexpr size_t kVstContractSigned = 33;
inline constexpr size_t kVstContractExpired = 37;
inline constexpr size_t kVstRemoveNumber = 41;
inline constexpr size_t kVstRndObeContainer = 96;
inline constexpr size_t kVstRndObe = 97;
inline constexpr size_t kVstPrivateInfoContainer = 105;
inline constexpr size_t kVstPrivateInfo = 106;
inline constexpr size_t kVstIccInfoContainer = 156;
inline constexpr size_t kVstReservedInfoContainer = 307;
inline constexpr size_t kVstReservedInfo = 308;
inline constexpr size_t kVstObuMacId = 323;
inline constexpr size_t kVstEquipment = 327;
inline constexpr size_t kVstObuStatus = 328;
inline constexpr size_t kVstReservedBits = 329;

// The lengths of the fields that take more than one byte.
inline constexpr size_t kMacAddressLength = 4;  // the MAC addresses and the OBU's MacID
inline constexpr size_t kBstBeaconIdLength = 4;
inline constexpr size_t kBstUnixTimeLength = 4;
inline constexpr size_t kVstContractLength = 26;  // ContractProvider to ContractExpiredDate
inline constexpr size_t kVstContractProviderLength = 8;
inline constexpr size_t kVstContractSerialLength = 8;
inline constexpr size_t kVstContractDateLength = 4;
inline constexpr size_t kVstRndObeLength = 8;
inline constexpr size_t kVstPrivateInfoLength = 50;
inline constexpr size_t kVstReservedInfoLength = 15;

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

}  // namespace airmon
