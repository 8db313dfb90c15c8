#pragma once

// Connects the parts of the bench at start-up: the hooks through which the
// engine's connect step, the frame log and the main window reach the parts
// that sit above them. The application calls it once before the window is
// built; the window's tests call it too, so they run the bench as shipped.
void WireBenchParts();
