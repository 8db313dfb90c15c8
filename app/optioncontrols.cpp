/*
 * Translates between control numbers and the toggle states of the options model. Check boxes are
 * matched one by one, option buttons through a table that serves both directions, so the two
 * lookups agree.
 */
#include "optioncontrols.h"

#include "app/controlids.h"

using namespace engine::settings;

namespace {

// Indexed by OptionButton.
constexpr int kOptionButtonControls[kOptionButtonCount] = {
    kCtlExceptionC4, kCtlExceptionC7,  kCtlExceptionC8,  kCtlExceptionC9,  kCtlExceptionC5,
    kCtlExceptionCA, kCtlRecordReadC7, kCtlRecordReadC8, kCtlRecordReadCB,
};

}  // namespace

ToggleState* ToggleOfControl(OptionsModel& options, int controlId)
{
    switch (controlId) {
    case kCtlAntennaCheck:
        return &options.antenna;
    case kCtlLaneModeCheck:
        return &options.laneMode;
    case kCtlSaveAllLogCheck:
        return &options.saveAllLog;
    case kCtlExceptionCheck:
        return &options.exceptionHandling;
    case kCtlRecordReadCheck:
        return &options.recordRead;
    default:
        break;
    }
    // The position in the table is also the button's index in optionButtons.
    for (int button = 0; button < kOptionButtonCount; ++button) {
        if (kOptionButtonControls[button] == controlId)
            return &options.optionButtons[static_cast<size_t>(button)];
    }
    return nullptr;
}

int ControlOfOptionButton(OptionButton button)
{
    // There is no range check: button must lie from 0 to kOptionButtonCount - 1.
    return kOptionButtonControls[button];
}
