/*
 * Checks that ParseTcpPortText takes plain ASCII digits for 1 to 65535 and gives nullopt for
 * signs, spaces, letters and numbers out of range.
 */
#include "engine/session/connectinput.h"

#include <string>

#include <gtest/gtest.h>

using namespace engine::session;

namespace {

TEST(ParseTcpPortText, TakesOnlyDigitsOfAPortNumber)
{
    struct Case {
        std::string text;
        std::optional<int> port;
    };
    // Both limits are tried from either side: 0 and 65536 fail, 1 and 65535 pass. Leading zeros
    // are accepted.
    const Case cases[] = {
        {"9527", 9527},
        {"1", 1},
        {"65535", 65535},
        {"00080", 80},
        {"", std::nullopt},        // an empty text was port 0
        {"0", std::nullopt},
        {"65536", std::nullopt},
        {"99999999999999999999", std::nullopt},  // would overflow an int
        {"95a7", std::nullopt},
        {" 9527", std::nullopt},
        {"9527 ", std::nullopt},
        {"+80", std::nullopt},
        {"-1", std::nullopt},
        {"８０", std::nullopt},   // full-width digits are no digits
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseTcpPortText(c.text), c.port) << '"' << c.text << '"';
}

}  // namespace
