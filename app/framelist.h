#pragma once

#include <QColor>
#include <QMenu>
#include <QPoint>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/mulitlinelistbox.h"
#include "framelog/logdisplay.h"

// Colours of the frame list's lines: sent frames black, received frames
// green, every other line dark red, all on white.
inline const QColor kSentLineColour(0, 0, 0);
inline const QColor kReceivedLineColour(0, 128, 0);
inline const QColor kTextLineColour(163, 21, 21);
inline const QColor kLineBackColour(255, 255, 255);

QColor LogLineColour(int kind);

// Adds a batch of log lines to the frame list in the colours of their kinds,
// emptying the list first where the clearing rule says so, then selects the
// newest line and shows it (after an emptying that leaves the list empty,
// nothing is selected); tradeIdle is the trade state read once for the batch.
void ShowLogLines(CMulitLineListBox& list, const std::vector<framelog::DisplayLine>& lines, bool tradeIdle);

// Replaces the list's lines with those of a file of saved frames, in the
// colours of received frames, and shows the last one. false, with the list
// untouched, when the file cannot be read.
bool LoadSavedFrames(CMulitLineListBox& list, const std::string& path);

// The context menu of a right click at pos (viewport coordinates): one item
// "复制" over an entry, none elsewhere.
std::unique_ptr<QMenu> FrameListMenu(const CMulitLineListBox& list, const QPoint& pos);

// Asks the operator for a file of saved frames ("*.txt"); empty when the
// dialog is cancelled. Tests put their own answer in place; an empty
// function brings the dialog back.
std::string AskSavedFramesPath(QWidget* parent);
void SetSavedFramesPathAsker(std::function<std::string(QWidget* parent)> asker);
