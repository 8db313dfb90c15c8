#pragma once

namespace engine::trade {

// Names of the C/B trade thread: where a step leaves the thread, what a B5
// step decides, the frame types it answers and the protocol values it
// looks at.

// Where a step leaves the thread: at the head of the loop (openlight, the
// pending antenna-off and the run flag are looked at), or straight back at
// the receive step.
enum class Flow { Head, Receive };

// The next-step value a variant's B5 step writes (an int the slot fills).
enum B5Next : int {
    kB5NextWait = 0,      // a B7 or B8 still closes the trade
    kB5NextEndTrade = 1,  // the trade ended well
    kB5NextIdle = 2,      // back to idle without ending the trade
};

// Frame types (the byte after RSCTL).
enum FrameType : unsigned char {
    kFrame5C = 0x5C,
    kFrameB0 = 0xB0,
    kFrameB1 = 0xB1,
    kFrameB2 = 0xB2,
    kFrameB3 = 0xB3,
    kFrameB4 = 0xB4,
    kFrameB5 = 0xB5,
    kFrameB6 = 0xB6,
    kFrameB7 = 0xB7,
    kFrameB8 = 0xB8,
    kFrameB9 = 0xB9,
    kFrameBB = 0xBB,
    kFrameBC = 0xBC,
};

// The trade states of g_byTradeState between idle and idle: the frame last
// answered (0xB6 while a B6 is handled).
enum TradeStep : unsigned char {
    kStateB2 = kFrameB2,
    kStateB3 = kFrameB3,
    kStateB4 = kFrameB4,
    kStateB5 = kFrameB5,
    kStateB6 = kFrameB6,
};

// The status byte of a reply frame.
inline constexpr unsigned char kRsuStatusOk = 0x00;
// A B2 with this status is the RSU's heartbeat, not an OBU.
inline constexpr unsigned char kRsuStatusHeartbeat = 0x80;

// The high nibble of RSCTL in the RSU's power-on report.
inline constexpr unsigned char kRsctlPowerOn = 0x9;

// Lane modes of the trade parameters that choose the B5 parser.
enum LaneMode : unsigned char {
    kLaneEntry = 3,
    kLaneExit = 4,
    kLaneOpen = 6,
};

// The B4 trade type that an entry lane reads with the alternative B5 parser.
inline constexpr unsigned char kB4TradeTypeComposite = 0x10;

// Where the frame type and RSCTL stand in a received frame with two start
// bytes; one less under the one-start-byte variants.
inline constexpr int kTypeAt = 3;
inline constexpr int kRsctlAt = 2;
// The OBUID of a frame with one start byte, where a two-start-byte parser
// would not look.
inline constexpr int kOneStartObuIdAt = 3;

// Antenna frames.
inline constexpr unsigned char kAntennaOffFrame[2] = {0x4C, 0x00};

// Pauses and waits, in ms.
inline constexpr int kAntennaOffPauseMs = 100;

}  // namespace engine::trade
