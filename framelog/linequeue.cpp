/*
 * Queues lines first in, first out: Push appends the bytes to one buffer and the length to
 * another, and Take copies or swaps out the oldest. The cursors read_ and readText_ must advance
 * together, since a line's text is found only by adding up lengths.
 */
#include "linequeue.h"

#include <algorithm>
#include <utility>

namespace framelog::detail {

void LineQueue::Push(std::string_view text, int kind)
{
    text_.append(text);
    lines_.push_back(Entry{static_cast<uint32_t>(text.size()), kind});
}

void LineQueue::Take(size_t maxLines, Taken& taken)
{
    // Cleared before the count is known, so that an empty queue doesn't hand back the previous
    // batch.
    taken.text.clear();
    taken.lengths.clear();
    taken.kinds.clear();
    const size_t count = std::min(maxLines, size());
    if (count == 0)
        return;
    // Only while read_ is 0 does text_ begin with the first waiting line, which the swap relies
    // on.
    if (read_ == 0 && count == lines_.size()) {
        // All of it: the buffers change hands, taken's empty ones stay.
        std::swap(taken.text, text_);
        taken.lengths.reserve(count);
        taken.kinds.reserve(count);
        for (const Entry& line : lines_) {
            taken.lengths.push_back(line.length);
            taken.kinds.push_back(line.kind);
        }
        lines_.clear();
        return;
    }
    size_t bytes = 0;
    for (size_t i = read_; i < read_ + count; ++i) {
        bytes += lines_[i].length;
        taken.lengths.push_back(lines_[i].length);
        taken.kinds.push_back(lines_[i].kind);
    }
    taken.text.assign(text_, readText_, bytes);
    read_ += count;
    readText_ += bytes;
    Compact();
}

void LineQueue::Compact()
{
    if (read_ == lines_.size()) {
        Clear();
        return;
    }
    // Erasing moves the remaining bytes, so it waits until half are taken: of 100 bytes, 49 taken
    // stay and 50 go.
    if (readText_ < text_.size() / 2)
        return;
    text_.erase(0, readText_);
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(read_));
    read_ = 0;
    readText_ = 0;
}

void LineQueue::Clear()
{
    text_.clear();
    lines_.clear();
    read_ = 0;
    readText_ = 0;
}

std::vector<DisplayLine> LineQueue::Taken::Expand() const
{
    std::vector<DisplayLine> lines;
    lines.reserve(lengths.size());
    size_t at = 0;
    for (size_t i = 0; i < lengths.size(); ++i) {
        // Lengths 3 and 2 cut the text at offsets 0 and 3.
        lines.push_back(DisplayLine{text.substr(at, lengths[i]), kinds[i]});
        at += lengths[i];
    }
    return lines;
}

}  // namespace framelog::detail
