#pragma once

#include "engine/settings/optionsmodel.h"

// The window's option controls by number: the check boxes and option
// buttons that mirror the options model.

// The state of the box or button with this control number; nullptr for any
// other control.
engine::settings::ToggleState* ToggleOfControl(engine::settings::OptionsModel& options, int controlId);

// The control number of an option button.
int ControlOfOptionButton(OptionButton button);
