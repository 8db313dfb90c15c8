#pragma once

#include <string>

#include "airmon/getsecure.h"
#include "airmon/setmmi.h"
#include "airmon/transferchannel.h"
#include "platform/frameview.h"

namespace airmon {

// One air frame can carry two frames: the second, from its segment header
// on, right after the first. These take a GetSecure or TransferChannel air
// frame, find what follows it, and give the single text, the text of the
// pair, or an empty text when the bytes after the first frame are no frame
// that may follow it. Bytes after a second frame are not looked at. A first
// frame whose fields run past the air frame's end has no second frame after
// it and gets the empty text too; a second frame that does shows zeros for
// what is missing.
std::string DecodeGetSecureRqAirFrame(const FrameView& air);
std::string DecodeGetSecureRsAirFrame(const FrameView& air);
std::string DecodeTransferChannelRqAirFrame(const FrameView& air);
std::string DecodeTransferChannelRsAirFrame(const FrameView& air);

// The texts of the six pairs.
std::string DecodeGetSecureRqTransferChannelRqText(const GetSecureRqRecord& first,
                                                   const TransferChannelRqRecord& second);
std::string DecodeGetSecureRsTransferRsText(const GetSecureRsRecord& first, const TransferChannelRsRecord& second);
std::string DecodeTransferChannelRqSetMmiRqText(const TransferChannelRqRecord& first, const SetMmiRqRecord& second);
std::string DecodeTransferChannelRqPairText(const TransferChannelRqRecord& first,
                                            const TransferChannelRqRecord& second);
std::string DecodeTransferChannelRsPairText(const TransferChannelRsRecord& first,
                                            const TransferChannelRsRecord& second);
std::string DecodeTransferChannelRsSetMmiRsText(const TransferChannelRsRecord& first, const SetMmiRsRecord& second);

}  // namespace airmon
