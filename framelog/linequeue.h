#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "logdisplay.h"

// Between the line formatting and the window; not for callers outside the
// frame log.
namespace framelog::detail {

// The display lines handed over and not yet taken, in their order. Their
// texts stand one after another in one buffer that keeps its size, so that
// handing a line over copies its bytes and allocates nothing: a logging
// thread neither waits for the allocator under the log lock nor leaves
// memory for the window thread to free. The owner guards every call.
class LineQueue {
public:
    void Push(std::string_view text, int kind);
    bool empty() const { return read_ == lines_.size(); }
    size_t size() const { return lines_.size() - read_; }

    // The texts and kinds of the oldest lines, at most maxLines of them,
    // copied out of the queue in one piece; Expand makes the lines of it.
    struct Taken {
        std::string text;
        std::vector<uint32_t> lengths;
        std::vector<int> kinds;
        std::vector<DisplayLine> Expand() const;
    };
    // Leaves the queue empty or its remaining lines in place; taken's
    // buffers (cleared) may be kept for the next call, which then needs no
    // allocation either.
    void Take(size_t maxLines, Taken& taken);
    void Clear();

private:
    struct Entry {
        uint32_t length;
        int kind;
    };
    // Moves the lines not yet taken to the front once the taken part is the
    // larger one, so that the buffers stop growing while the window keeps up.
    void Compact();

    std::string text_;
    std::vector<Entry> lines_;
    size_t read_ = 0;      // the first line not taken
    size_t readText_ = 0;  // where its text starts
};

}  // namespace framelog::detail
