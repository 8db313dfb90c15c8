#pragma once

#include <QRect>

#include <optional>

#include "platform/dialogunits.h"

class QWidget;

// Sizes a dialog to its template's client size, fitted into the available
// area of the screen it opens on (dialogunits::FitToArea).
void FitToScreen(QWidget& dialog, dialogunits::PixelSize templateSize);

// The area FitToScreen fits into: the screen's available area, or the one
// given here (tests give their own); nullopt restores the screen's.
void SetAvailableArea(std::optional<QRect> area);
