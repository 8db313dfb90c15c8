#pragma once

#include <cstddef>
#include <span>

namespace kit {

// Print forms of a decoded field. Hex digits are lower case except in
// ByteUpper.
enum class Print : unsigned char {
    Byte,         // label, "%2.2x", "\n"
    Bytes,        // label, "%.2x " per byte, "\n"
    ByteUpper,    // label, "%02X ", "\n"
    ByteSpaced,   // label, "%02x ", "\n"
    Decimal,      // label, "%d", "\n"
    Amount,       // label, "%.2x " per byte, " (%.2f元)" of the big-endian fen, "\n"
    AmountPlain,  // as Amount with " (%.2f)"
    Heading,      // the label alone, as it stands
};

// The TradeTacRecord field a decoder stores a frame field into.
enum class Tac : unsigned char { None, PsamTerminalNo, TradeTime, TradeType, PsamTradeSerial, Amount };

// A field the parser does not keep.
inline constexpr int kNotKept = -1;

// One field of a frame layout, walked by the parser (record), the display
// and brief decoders (label, print form) and the TAC store (tac).
//
// Offsets count from the first start byte of a frame with two (FF FF, RSCTL
// at 2, type at 3); readers move them for a frame that carries one.
struct Field {
    const char* label;      // nullptr: parsed or stored, never printed
    size_t offset;
    size_t count;
    Print print = Print::Bytes;
    int record = kNotKept;  // position in the reply record the parser copies to
    Tac tac = Tac::None;
};

using Fields = std::span<const Field>;

}  // namespace kit
