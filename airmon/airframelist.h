#pragma once

#include <string>

namespace airmon {

// The colour of an air-list line, by the kind of its air frame; the window
// maps each to its colour member (every line's background is white).
enum class AirLineColour {
    BstVst,           // (163, 21, 21)
    GetSecure,        // (0, 100, 0)
    TransferChannel,  // (0, 0, 255)
    SetMmi,           // (255, 0, 255)
    EventReport,      // (0, 0, 0)
    Other,            // (0, 128, 0): frames of another direction
    Header,           // (0, 0, 0): the two header lines
};

// The air-frame list (2001) as the line builders use it. The window's list
// box is the one list; tests use a plain one.
class AirFrameList {
public:
    virtual ~AirFrameList() = default;
    virtual int GetCount() const = 0;
    virtual std::string GetText(int row) const = 0;
    virtual void ResetContent() = 0;
    virtual void AddItem(const std::string& text, AirLineColour colour) = 0;
};

}  // namespace airmon
