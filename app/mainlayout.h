#pragma once

#include <array>
#include <cstddef>
#include <map>

// Anchoring of the main window's controls to its edges and to each other.
// Plain geometry, so it can be checked without a window.

namespace mainlayout {

// A rectangle in client pixels; right and bottom lie just outside it.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const Rect&) const = default;
};

struct Size {
    int width = 0;
    int height = 0;
};

// Control number -> rectangle.
using Rects = std::map<int, Rect>;

// The distances measured once from the controls as first placed: four
// numbers per anchored control, one for each edge, whose meaning its rule
// gives (an offset to another edge, or a recorded position or size).
struct Record {
    std::map<int, std::array<int, 4>> values;
};

// The controls the layout moves, in the order it moves them.
const std::array<int, 12>& AnchoredControls();

// Measures the distances from the controls' rectangles and the client size
// they were placed in. Every anchored control and every control a rule
// refers to must be in rects.
Record RecordLayout(const Rects& rects, Size client);

// The rectangles for a client size: the anchored controls move in order,
// each using the new places of those moved before it; every other control
// stays where rects has it.
Rects MoveLayout(const Record& record, Rects rects, Size client);

}  // namespace mainlayout
