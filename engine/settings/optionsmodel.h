#pragma once

#include <array>
#include <atomic>
#include <string>

#include "protocol/optionbutton.h"

namespace engine::settings {

// The option controls of the main window as plain state, each named for what
// it means. The installers and the trade engine read and write this model;
// the window mirrors it, maps its controls onto it by their numbers, and
// never holds state of its own for these controls.

enum class OptionGroup { Exception, RecordRead };

struct OptionButtonInfo {
    const char* text;
    OptionGroup group;
    // What choosing the button puts into g_nExceptionFrame or
    // g_nRecordReadFrame.
    int value;
};

// Indexed by OptionButton.
extern const std::array<OptionButtonInfo, kOptionButtonCount> kOptionButtons;

// A check box or option button. The trade thread reads the boxes while the
// window thread writes them, hence atomics.
struct ToggleState {
    std::atomic<bool> checked{false};
    std::atomic<bool> enabled{true};
};

struct OptionsModel {
    ToggleState antenna;            // 1038
    ToggleState laneMode;           // 1039
    ToggleState saveAllLog;         // 1042
    ToggleState exceptionHandling;  // 1050
    ToggleState recordRead;         // 1053
    std::array<ToggleState, kOptionButtonCount> optionButtons;

    // The dialog's copies of boxes 1038, 1039 and 1042, taken at connect and
    // by the save-all handler; everything else reads the boxes themselves.
    int m_nAntennaCheck = 0;
    int m_nLaneModeCheck = 0;
    int m_nSaveAllCheck = 0;

    // Touched on the window thread only.
    int regionSelection = 0;         // item of list 1025, -1 when none
    std::string regionText = "国标";  // what list 1025 shows
    int powerLevelIndex = 16;        // item of combo 1010, "0" to "31"
    std::string m_strCommDataPath;   // the installed region's CommData.ini

    // Selects an item of the region list as the list does: the shown text
    // becomes the item's text; an item outside the list clears the choice.
    void SelectRegionItem(int item);

    // Takes boxes 1038, 1039 and 1042 into their int members.
    void TakeChecksIntoMembers();

    // The operator picks an option button: it alone of its group is set and
    // its value becomes the group's choice.
    void ChooseOption(OptionButton button);
};

// The model of the bench's one main window; the trade engine reads it.
extern OptionsModel g_options;

}  // namespace engine::settings
