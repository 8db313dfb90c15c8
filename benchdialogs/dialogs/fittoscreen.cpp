#include "fittoscreen.h"

#include <QScreen>
#include <QWidget>

namespace {

// Set and read on the window thread only.
std::optional<QRect> g_availableArea;

std::optional<QRect> AvailableArea(const QWidget& dialog)
{
    if (g_availableArea)
        return g_availableArea;
    if (const QScreen* screen = dialog.screen())
        return screen->availableGeometry();
    return std::nullopt;
}

// Before a window is shown its frame is unknown; the window system puts the
// same one around the window the dialog opens over.
QSize FrameAround(const QWidget& dialog)
{
    const QWidget* opener = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    if (!opener || !opener->isVisible())
        return {};
    return opener->frameGeometry().size() - opener->size();
}

}  // namespace

void FitToScreen(QWidget& dialog, dialogunits::PixelSize templateSize)
{
    dialogunits::PixelSize client = templateSize;
    if (const std::optional<QRect> area = AvailableArea(dialog)) {
        const QSize frame = FrameAround(dialog);
        client = dialogunits::FitToArea(templateSize, {frame.width(), frame.height()},
                                        {area->width(), area->height()});
    }
    dialog.resize(client.width, client.height);
}

void SetAvailableArea(std::optional<QRect> area)
{
    g_availableArea = area;
}
