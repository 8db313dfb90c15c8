#pragma once

#include <array>
#include <string>

#include "airmon/airtext.h"
#include "platform/frameview.h"

namespace airmon {

// TransferChannel: the RSU passes a list of commands (APDUs) over a channel
// of the OBU, which answers with the list of replies and a return status.
// A frame comes whole, at the start of the air frame, or in its second
// form, after another frame in the same air frame: without the MAC address
// and control fields (and the status subfield), from its segment header on.

inline constexpr size_t kApduCountPos = 12;
inline constexpr size_t kApduLengthPos = 13;  // the length of APDU j at 13 + j
inline constexpr size_t kApduBytesPos = 33;   // APDU j from 33 + 100 * j
inline constexpr size_t kApduRoom = 20;
inline constexpr size_t kApduBytesRoom = 100;

struct TransferChannelRqRecord : std::array<unsigned char, 2033> {};
struct TransferChannelRsRecord : std::array<unsigned char, 2034> {};
inline constexpr size_t kTransferRsStatusPos = 2033;

// Both read the frame in the whole form when second is 0, in the second
// form otherwise, and return the frame's length (the view's size) minus the
// position after the last byte read: in the whole form the bytes left in
// the air frame, negative when the frame's fields run past its end. The
// record keeps the count and the lengths the frame gives, and the first 20
// APDUs, 100 bytes of each; the parse still walks every entry.
int ParseTransferChannelRq(const FrameView& frame, TransferChannelRqRecord& record, int second);
int ParseTransferChannelRs(const FrameView& frame, TransferChannelRsRecord& record, int second);

// The whole form's lines before the segment header.
void WriteTransferChannelRqMacLines(AirText& text, const TransferChannelRqRecord& record);
void WriteTransferChannelRsMacLines(AirText& text, const TransferChannelRsRecord& record);
// The lines from "段字头:" on. The second frame of the combined GetSecure
// and TransferChannel request shortens the flag labels.
struct TransferChannelRqLabels {
    const char* accessCredentials = "accessCredentials,是否需要认证:";
    const char* actionParameter = "actionParameter,是否有参数:";
    const char* iid = "IID,是否有IID:";
    const char* mode = "mode,是否需要应答:";
};
inline constexpr TransferChannelRqLabels kPairedTransferChannelRqLabels{"accessCredentials:", "actionParameter:",
                                                                        "IID:", "mode:"};
void WriteTransferChannelRqHeadLines(AirText& text, const TransferChannelRqRecord& record,
                                     const TransferChannelRqLabels& labels = {});
void WriteTransferChannelRsHeadLines(AirText& text, const TransferChannelRsRecord& record);

std::string DecodeTransferChannelRqText(const TransferChannelRqRecord& record);
std::string DecodeTransferChannelRsText(const TransferChannelRsRecord& record);

}  // namespace airmon
