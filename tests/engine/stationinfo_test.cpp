/*
 * Checks how ConvertStationInfo turns the hex texts of the station settings into bytes in place,
 * inside the shared g_tradeParams. Each case first restores a full set of valid texts, because a
 * conversion overwrites them, then spoils or varies one field and looks at the result code and at
 * what the field holds afterwards. A failing text must come back unchanged, while fields converted
 * before it keep their bytes.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/settings/settings.h"
#include "protocol/tradeparams.h"
#include "support/messagerecorder.h"

using namespace engine::settings;

namespace {

template <typename Char, size_t N>
void Put(Char (&field)[N], const char* text)
{
    // Clearing first removes bytes of a longer earlier value and supplies the terminator, so the
    // text must be shorter than the field to end in a zero.
    std::memset(field, 0, N);
    std::memcpy(field, text, std::strlen(text));
}

template <size_t N>
std::string Text(const unsigned char (&field)[N])
{
    const char* text = reinterpret_cast<const char*>(field);
    // Stops at the first zero or at the field's end, so a field filled to its last byte is still
    // read within bounds.
    return std::string(text, strnlen(text, N));
}

void PutValidStationTexts()
{
    TradeParams& p = g_tradeParams;
    p = TradeParams{};
    Put(p.cpuDivFactor, "11 22 33 44 55 66 77 88");
    Put(p.obuDivFactor, "B1 B1 BE A9 B1 B1 BE A9");
    Put(p.networkNo, "11 01");
    Put(p.tradeSequence, "00 00 00 00");
    Put(p.laneNo, "4");
    Put(p.amount, "00 00 00 01");
    Put(p.stationNo, "00 01");
    Put(p.markStation, "11 22 33 44 55 66 77 88 99");
    Put(p.staffNo, "01 02 03");
    Put(p.shift, "88");
}

TEST(ConvertStationInfo, LaneNumberIsOneHexDigit)
{
    // On failure the character itself stays: "04" leaves '0' (0x30), which differs from the 0x00
    // that a converted "0" gives.
    const struct {
        const char* text;
        int result;
        unsigned char lane;
    } cases[] = {{"A", 0, 0x0A}, {"f", 0, 0x0F}, {"0", 0, 0x00}, {"04", -1, '0'}, {"G", -1, 'G'}, {"", -1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        PutValidStationTexts();
        Put(g_tradeParams.laneNo, c.text);
        EXPECT_EQ(ConvertStationInfo(), c.result);
        EXPECT_EQ(g_tradeParams.laneNo[0], c.lane);
    }
}

// Puts the text into one station field and reads that field back as text.
struct FieldAccess {
    void (*put)(const char* text);
    std::string (*text)();
};

// The member is a template argument, so the lambdas capture nothing and convert to the plain
// function pointers of FieldAccess.
template <auto Member>
constexpr FieldAccess Station()
{
    return {[](const char* text) { Put(g_tradeParams.*Member, text); },
            [] { return Text(g_tradeParams.*Member); }};
}

TEST(ConvertStationInfo, ATextOfTheWrongFormFails)
{
    // The message is expected only where the length fits but a separator is not a space, as in
    // "11-01"; a wrong length or a non-hex digit fails silently.
    const struct {
        FieldAccess field;
        const char* text;
        bool formatMessage;
    } cases[] = {
        {Station<&TradeParams::networkNo>(), "1101", false},
        {Station<&TradeParams::networkNo>(), "11-01", true},
        {Station<&TradeParams::networkNo>(), "%d 01", false},
        {Station<&TradeParams::networkNo>(), "11 01 ", false},
        {Station<&TradeParams::cpuDivFactor>(), "11 22 33 44 55 66 77 8", false},
        {Station<&TradeParams::obuDivFactor>(), "B1 B1 BE A9 B1 B1 BE AZ", false},
        {Station<&TradeParams::tradeSequence>(), "00,00,00,00", true},
        {Station<&TradeParams::amount>(), "00 00 00 001", false},
        {Station<&TradeParams::stationNo>(), "", false},
        {Station<&TradeParams::markStation>(), "11 22 33 44 55 66 77 88 9", false},
        {Station<&TradeParams::staffNo>(), "01 02 3", false},
        {Station<&TradeParams::shift>(), "8", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        testsupport::MessageRecorder messages;
        PutValidStationTexts();
        c.field.put(c.text);

        EXPECT_EQ(ConvertStationInfo(), -1);
        EXPECT_EQ(c.field.text(), c.text);
        EXPECT_EQ(messages.texts(), c.formatMessage ? std::vector<std::string>{"输入格式不对，请重新输入！"}
                                                    : std::vector<std::string>{});
    }
}

TEST(ConvertStationInfo, FieldsBeforeTheFailingOneStayConverted)
{
    testsupport::MessageRecorder messages;
    PutValidStationTexts();
    Put(g_tradeParams.networkNo, "1101");

    EXPECT_EQ(ConvertStationInfo(), -1);

    EXPECT_EQ(g_tradeParams.cpuDivFactor[0], 0x11);
    EXPECT_EQ(g_tradeParams.cpuDivFactor[7], 0x88);
    EXPECT_EQ(g_tradeParams.obuDivFactor[0], 0xB1);
    EXPECT_EQ(Text(g_tradeParams.networkNo), "1101");
    // Had this been converted, it would hold four zero bytes and read back as an empty text.
    EXPECT_EQ(Text(g_tradeParams.tradeSequence), "00 00 00 00");
    EXPECT_EQ(Text(g_tradeParams.shift), "88");
}

}  // namespace
