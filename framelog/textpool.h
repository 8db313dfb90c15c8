#pragma once

#include <cstddef>
#include <string>

// Between the pending log text and the log-file writer; not for callers
// outside the frame log.
namespace framelog::detail {

// Texts the writer has written come back here with their buffers, and the
// pending log text starts again in one of them: a trade thread that hands a
// transaction's text over then allocates nothing, and no large buffer it
// made is freed on the writer thread. Either cost it tens of microseconds
// now and then, between two frames of the RSU.
//
// An empty text with room for at least capacity bytes, in a kept buffer
// when there is one.
std::string SpareText(size_t capacity);
// Keeps text's buffer for SpareText while the kept buffers stay small in
// all; frees it otherwise.
void RecycleText(std::string&& text);

}  // namespace framelog::detail
