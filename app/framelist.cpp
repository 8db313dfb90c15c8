/*
 * Fills the frame list from two sources, live log batches and a file of saved frames, and supplies
 * its context menu and file prompt. Live lines take the colour of their kind, while saved ones are
 * all coloured as received. The prompt goes through a replaceable function kept in one global,
 * which has no lock.
 */
#include "framelist.h"

#include <QFile>
#include <QFileDialog>

#include <utility>

#include "engine/session/savedframes.h"
#include "framelog/logmessage.h"

using namespace engine::session;

namespace {

std::function<std::string(QWidget* parent)> g_savedFramesPathAsker;  // window thread only

}  // namespace

QColor LogLineColour(int kind)
{
    switch (kind) {
    case kLogSent: return kSentLineColour;
    case kLogReceived: return kReceivedLineColour;
    default: return kTextLineColour;
    }
}

void ShowLogLines(CMulitLineListBox& list, const std::vector<framelog::DisplayLine>& lines, bool tradeIdle)
{
    // Planned from the count before anything changes; lines of the batch ahead of firstLine are
    // not added.
    const framelog::FrameListUpdate update =
        framelog::PlanFrameListUpdate(static_cast<size_t>(list.GetCount()), lines.size(), tradeIdle);
    if (update.clear)
        list.ResetContent();
    for (size_t i = update.firstLine; i < lines.size(); ++i)
        list.AddItem(lines[i].text, LogLineColour(lines[i].kind), kLineBackColour);
    // The list follows the log: the newest line is selected and shown, by
    // the bench, so the decode pane keeps the operator's last choice.
    if (list.GetCount() > 0)
        list.SetCurSel(list.GetCount() - 1);
}

bool LoadSavedFrames(CMulitLineListBox& list, const std::string& path)
{
    // Reading comes before ResetContent, so a failed read leaves the shown lines in place.
    const auto lines = ReadSavedFrameLines(path);
    if (!lines)
        return false;
    list.ResetContent();
    for (const std::string& line : *lines)
        list.AddItem(line, kReceivedLineColour, kLineBackColour);
    list.ScrollToBottom();
    return true;
}

std::unique_ptr<QMenu> FrameListMenu(const CMulitLineListBox& list, const QPoint& pos)
{
    if (!list.indexAt(pos).isValid())
        return nullptr;
    // The menu has no parent, so the caller's unique_ptr alone owns it and must outlive its
    // display.
    auto menu = std::make_unique<QMenu>();
    // The item is offered but does nothing when chosen.
    menu->addAction(QStringLiteral("复制"))->setObjectName("32771");
    return menu;
}

std::string AskSavedFramesPath(QWidget* parent)
{
    if (g_savedFramesPathAsker)
        return g_savedFramesPathAsker(parent);
    const QString path = QFileDialog::getOpenFileName(parent, QString(), QString(), QStringLiteral("*.txt"));
    // encodeName gives the bytes the platform uses for file names, so paths with Chinese
    // characters still open.
    return path.isEmpty() ? std::string() : QFile::encodeName(path).toStdString();
}

void SetSavedFramesPathAsker(std::function<std::string(QWidget* parent)> asker)
{
    g_savedFramesPathAsker = std::move(asker);
}
