#pragma once

// The RSU's side of a fuzzed transaction: the input cut into the frames the
// link would deliver, one per receive, framed as the link hands them over
// (the installed variant's start bytes, the bytes of the input, BCC, end
// byte), a silent receive where the input says so, and a send that fails
// where the input says so. When the input is used up the trade thread is
// told to end and every further receive is silence, so each input runs a
// bounded number of steps on the caller's thread.
//
// A record of the input: one operation byte, then for a frame two length
// bytes and that many bytes (RSCTL first).

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/trade/tradecontrol.h"
#include "fuzz/fuzzsupport.h"
#include "link/linkfacade.h"
#include "platform/frameview.h"

namespace fuzzsupport {

using namespace engine::trade;

enum FeedOperation : uint8_t {
    kFeedFrame = 0,       // a frame arrives
    kFeedSilence = 1,     // the receive times out
    kFeedFrameSendFails = 2,  // a frame arrives, and the next send is refused
    kFeedWindow = 3,      // the window's commands: open light (bit 2), antenna off when idle (bit 3)
};

class TradeFeed {
public:
    // Points the link at this feed for the life of the process.
    void Attach()
    {
        rsulink::SetFakeLink({[this](int, const unsigned char* body, int length) { return Sent(body, length); },
                              [this](int, int, unsigned char* buffer, int* length, int) {
                                  return Next(buffer, length);
                              }});
    }

    void Start(InputReader* input)
    {
        input_ = input;
        failNextSend_ = false;
        sends_ = 0;
    }

    int Sends() const { return sends_; }

private:
    int Sent(const unsigned char* body, int length)
    {
        // Every body a builder wrote fits the link's frame, and all of its
        // bytes are there to be read.
        FUZZ_CHECK(length >= 0 && length <= static_cast<int>(kRecvBufferSize));
        FUZZ_CHECK(length == 0 || body != nullptr);
        unsigned char sum = 0;
        for (int i = 0; i < length; ++i)
            sum = static_cast<unsigned char>(sum + body[i]);
        last_ = sum;
        ++sends_;
        if (failNextSend_) {
            failNextSend_ = false;
            return -1;
        }
        return 0;
    }

    int Next(unsigned char* buffer, int* length)
    {
        for (;;) {
            if (input_ == nullptr || input_->Empty()) {
                g_bTradeRun = 0;
                return -1;
            }
            const uint8_t operation = input_->Byte();
            switch (operation & 3) {
            case kFeedSilence:
                return -1;
            case kFeedWindow:
                if (operation & 4)
                    SignalOpenLight();
                if (operation & 8)
                    RequestAntennaOffWhenIdle();
                continue;
            case kFeedFrameSendFails:
                failNextSend_ = true;
                [[fallthrough]];
            default:
                return Frame(buffer, length);
            }
        }
    }

    // Start bytes, the input's bytes, BCC and end byte, cut to the buffer.
    int Frame(unsigned char* buffer, int* length)
    {
        const int starts = g_bSingleByteStx.load() ? 1 : 2;
        const size_t room = kRecvBufferSize - static_cast<size_t>(starts) - 2;
        size_t wanted = static_cast<size_t>(input_->Byte()) << 8;
        wanted = (wanted | input_->Byte()) % (room + 1);
        size_t at = 0;
        for (int i = 0; i < starts; ++i)
            buffer[at++] = 0xFF;
        unsigned char bcc = 0;
        for (size_t i = 0; i < wanted && !input_->Empty(); ++i) {
            buffer[at] = input_->Byte();
            bcc ^= buffer[at++];
        }
        buffer[at++] = bcc;
        buffer[at++] = 0xFF;
        *length = static_cast<int>(at);
        return 0;
    }

    InputReader* input_ = nullptr;
    bool failNextSend_ = false;
    int sends_ = 0;
    volatile unsigned char last_ = 0;
};

}  // namespace fuzzsupport
