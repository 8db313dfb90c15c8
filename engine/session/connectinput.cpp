#include "connectinput.h"

namespace engine::session {

std::optional<int> ParseTcpPortText(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        // Stops before the value could overflow, whatever the text's length.
        if (value > 65535)
            return std::nullopt;
    }
    if (value == 0)
        return std::nullopt;
    return value;
}

}  // namespace engine::session
