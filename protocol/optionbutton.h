#pragma once

#include <cstdint>
#include <initializer_list>

// The nine option buttons beside "异常处理" and under "读交易记录", in the
// order the installers treat them. A variant names the ones it offers; the
// options model holds their state and values.
enum OptionButton : int {
    kExcC4,
    kExcC7,
    kExcC8,
    kExcC9,
    kExcC5,
    kExcCA,
    kRecC7,
    kRecC8,
    kRecCB,
    kOptionButtonCount,
    kNoOptionButton = -1,
};

// A set of option buttons, bit n for OptionButton n.
using ButtonSet = std::uint16_t;

constexpr ButtonSet Buttons(std::initializer_list<OptionButton> buttons)
{
    ButtonSet set = 0;
    for (OptionButton button : buttons)
        set = static_cast<ButtonSet>(set | 1u << button);
    return set;
}

constexpr bool HasButton(ButtonSet set, OptionButton button)
{
    return button >= 0 && button < kOptionButtonCount && (set >> button & 1) != 0;
}
