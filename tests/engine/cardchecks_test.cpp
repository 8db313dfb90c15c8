/*
 * Runs the card, balance and TAC checks against B3, B4, B5 and C6 bytes set by hand, and compares
 * the verdict and, in most tests, the log lines as well. The checks read global records, so the
 * fixture fills those with a good card and fixes the clock, and a test then changes single bytes.
 * CardCheckTest serves the checks that need no crypto library; TacCheckTest builds on it, loads
 * the library and writes a Config.ini with the test key. Reading the log also empties it, which is
 * what lets a loop compare one case at a time.
 */
#include "engine/trade/cardchecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "engine/trade/tackey.h"
#include "framelog/logdisplay.h"
#include "framelog/logfiles.h"
#include "platform/clock.h"
#include "platform/cryptodll.h"
#include "protocol/bcddatetime.h"
#include "protocol/records.h"
#include "protocol/tradeparams.h"
#include "protocol/tradetacrecord.h"
#include "support/messagerecorder.h"
#include "support/tempworkdir.h"

using namespace engine::trade;

namespace {

using Bytes = std::vector<unsigned char>;

// 2024-03-05 07:08:09 UTC.
constexpr long long kFixedSeconds = 1709622489;
// Thirty-two hex digits make 16 key bytes. The TACs expected further down were computed under this
// key, so a change here means computing them again.
const char* const kTestKey = "3A5F0C17E2B94D6871C0D2A4953B8E6F";

// Nothing checks the length: the caller must keep at + bytes.size() within the record.
void Put(unsigned char* record, size_t at, const Bytes& bytes)
{
    std::copy(bytes.begin(), bytes.end(), record + at);
}

// Takes the pending display lines and cuts the time stamp off each, so "[2024-03-05 07:08:09:000]
// text" becomes "text". A line without a stamp is kept whole. The lines are gone afterwards, so a
// second call returns only what was logged in between.
std::vector<std::string> LoggedTexts()
{
    std::vector<std::string> texts;
    for (auto& line : framelog::TakeDisplayLines()) {
        // The first "]  " closes the stamp, so the same characters later in the text do no harm.
        const size_t stamp = line.text.find("]  ");
        texts.push_back(stamp == std::string::npos ? line.text : line.text.substr(stamp + 3));
    }
    return texts;
}

class CardCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Lines left over from an earlier test would otherwise turn up in the first LoggedTexts()
        // of this one.
        framelog::ResetLogState();
        platform::SetClock([] { return platform::WallClock::time_point(std::chrono::seconds(kFixedSeconds)); });
        g_b3Record = B3Record{};
        g_b4Record = B4Record{};
        g_b5Record = B5Record{};
        std::memset(g_byC6Fields, 0, sizeof g_byC6Fields);
        {
            // g_tradeTacRecord is guarded by this mutex, and the inner block holds it just for the
            // assignment.
            std::lock_guard lock(g_tradeTacMutex);
            g_tradeTacRecord = TradeTacRecord{};
        }
        // A card that passes every check against texts_.
        Put(g_b4Record.bytes, B4Record::cardNetworkNo, {0x37, 0x01});
        // These bytes read as the digits 0000000000001234, the text the black list and grey list
        // cases use to hit this card.
        Put(g_b4Record.bytes, B4Record::cardInternalNo, {0, 0, 0, 0, 0, 0, 0x12, 0x34});
        // 2030-12-31 in BCD, years after the fixed clock, so the expiry check passes unless a case
        // changes it.
        Put(g_b4Record.bytes, B4Record::cardExpiryDate, {0x20, 0x30, 0x12, 0x31});
        // BE A9 is one Chinese character in GBK. The same four bytes go into B3, since the plate
        // check compares the two records.
        Put(g_b4Record.bytes, B4Record::cardPlate, {0xBE, 0xA9, 'A', '1'});
        Put(g_b3Record.bytes, B3Record::plate, {0xBE, 0xA9, 'A', '1'});
        // Filled by position, so the order must follow the members of CardCheckTexts. 3701 equals
        // the network bytes above, and neither long number is the card's own, so no list applies.
        texts_ = {"3701", "", "", "0000000000000003", "0000000000000001"};
    }
    void TearDown() override
    {
        platform::SetClock(nullptr);
        framelog::ResetLogState();
    }

    void SetExpiry(const Bytes& date) { Put(g_b4Record.bytes, B4Record::cardExpiryDate, date); }

    CardCheckTexts texts_;
};

// The expiry date is held against the fixed day 2024-03-05. Read as numbers, 20240305 is not below
// 20240305 and gives 0, while 20240304 is below it and gives -1.
TEST_F(CardCheckTest, ACardExpiringTodayIsStillValid)
{
    const struct {
        Bytes expiry;
        int result;
    } cases[] = {
        {{0x20, 0x24, 0x03, 0x05}, 0},   // today
        {{0x20, 0x24, 0x03, 0x04}, -1},  // yesterday
        {{0x20, 0x24, 0x03, 0x06}, 0},
        {{0x20, 0x23, 0x12, 0x31}, -1},
        // Not BCD: the leading decimal digits "20251" are far in the past.
        {{0x20, 0x25, 0x1A, 0x01}, -1},
        {{0x99, 0x99, 0x12, 0x31}, 0},
    };
    for (const auto& c : cases) {
        SetExpiry(c.expiry);
        // The failure text shows the month and day bytes as decimal numbers run together: 0x12,
        // 0x31 prints as 1849.
        EXPECT_EQ(CheckCardExpiry(&g_b4Record), c.result) << int(c.expiry[2]) << int(c.expiry[3]);
    }
    // Confirms that the fixed clock really makes the 5th "today", on which the first rows of the
    // table depend.
    EXPECT_EQ(TmNow().tm_mday, 5);
}

TEST_F(CardCheckTest, EachCardCheckFailsWithItsOwnLine)
{
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas can capture nothing: they reach the records as
        // globals and the texts through the parameter.
        void (*change)(CardCheckTexts&);
        bool passes;
        std::vector<std::string> lines;
    };
    // The texts are compared exactly. The network line has no line break at its end, the others
    // do.
    const Case cases[] = {
        {"good card", [](CardCheckTexts&) {}, true, {}},
        {"other network", [](CardCheckTexts& t) { t.networkId = "1101"; }, false,
         {"--------------网外，交易失败--------------"}},
        // While nothing fills the network id every card is outside it.
        {"no network id", [](CardCheckTexts& t) { t.networkId.clear(); }, false,
         {"--------------网外，交易失败--------------"}},
        {"expired", [](CardCheckTexts&) { Put(g_b4Record.bytes, B4Record::cardExpiryDate, {0x20, 0x24, 0x03, 0x04}); },
         false, {"--------------卡片过期，交易失败--------------\n"}},
        {"expiry check off",
         [](CardCheckTexts& t) {
             // The card is as expired as in the case before; the switch text 00 alone lets it
             // through.
             t.expirySwitch = "00";
             Put(g_b4Record.bytes, B4Record::cardExpiryDate, {0x20, 0x24, 0x03, 0x04});
         },
         true, {}},
        {"black list", [](CardCheckTexts& t) { t.blackList = "0000000000001234"; }, false,
         {"--------------该车在黑名单内，交易失败--------------\n"}},
        {"other plate", [](CardCheckTexts&) { g_b3Record.bytes[B3Record::plate + 3] = '2'; }, false,
         {"--------------车牌不匹配，停止交易--------------\n"}},
        // On the grey list the plate is compared only for the user type named.
        {"grey list, other user type",
         [](CardCheckTexts& t) {
             // The grey list line is logged although the card passes. The user type stays as SetUp
             // left it and does not match 5, so the wrong plate goes unnoticed.
             t.greyList = "0000000000001234";
             t.greyPlate = "5";
             g_b3Record.bytes[B3Record::plate + 3] = '2';
         },
         true, {"--------------该车在灰名单内--------------\n"}},
        {"grey list, user type named",
         [](CardCheckTexts& t) {
             t.greyList = "0000000000001234";
             t.greyPlate = "5";
             // Now the user type byte matches the text "5", so the plate is compared and the card
             // fails after both lines are logged.
             g_b4Record.bytes[B4Record::cardUserType] = 5;
             g_b3Record.bytes[B3Record::plate + 3] = '2';
         },
         false,
         {"--------------该车在灰名单内--------------\n", "--------------车牌不匹配，停止交易--------------\n"}},
    };
    for (const Case& c : cases) {
        // Cases change the global records and texts_, so each starts again from the good card and
        // an empty log.
        SetUp();
        c.change(texts_);
        EXPECT_EQ(CheckCardOnB4(texts_), c.passes) << c.name;
        EXPECT_EQ(LoggedTexts(), c.lines) << c.name;
    }
}

// In lane modes 4 and 6 a balance of 499 fen is refused against an amount of 500, and in mode 4
// exactly 500 passes. A passing card with 500 or 999 fen still gets the low balance line, one with
// 1000 does not, and mode 7 logs nothing even at 0.
TEST_F(CardCheckTest, TheBalanceIsComparedWithTheAmountInFen)
{
    struct Case {
        unsigned char laneMode;
        unsigned char cardType;
        unsigned balance;
        bool passes;
        std::vector<std::string> lines;
    };
    const std::string low = "--------------余额较少，尽快充值--------------\n";
    // The underscore is there because short is a keyword.
    const std::string short_ = "--------------余额不足，尽快充值--------------\n";
    // The amount is 5.00 元: 00 00 01 F4, which read as decimal text would be 0.
    const Case cases[] = {
        {4, 0x16, 499, false, {short_}},
        {4, 0x16, 500, true, {low}},
        {6, 0x16, 499, false, {short_}},
        {4, 0x16, 1000, true, {}},
        {4, 0x17, 10, true, {}},  // a credit card owes, whatever its balance
        {3, 0x16, 999, true, {low}},
        {3, 0x16, 1000, true, {}},
        {7, 0x16, 0, true, {}},
        // Big-endian and unsigned: 80 00 00 00 is a large balance.
        {4, 0x16, 0x80000000u, true, {}},
    };
    // No SetUp() is needed between cases: each writes its own lane mode, card type and balance,
    // and LoggedTexts() empties the log.
    for (const Case& c : cases) {
        {
            // The block ends the lock before the check is called, so the test does not hold the
            // mutex while the check runs.
            std::lock_guard lock(g_tradeParamsMutex);
            const unsigned char amount[4] = {0x00, 0x00, 0x01, 0xF4};
            std::memcpy(g_tradeParams.amount, amount, 4);
            g_tradeParams.laneMode = c.laneMode;
        }
        g_b4Record.bytes[B4Record::cardType0015] = c.cardType;
        // Highest byte first: 499 is 0x1F3 and is stored as 00 00 01 F3.
        Put(g_b4Record.bytes, B4Record::balance,
            {static_cast<unsigned char>(c.balance >> 24), static_cast<unsigned char>(c.balance >> 16),
             static_cast<unsigned char>(c.balance >> 8), static_cast<unsigned char>(c.balance)});
        EXPECT_EQ(CheckBalanceForDeduction(), c.passes) << int(c.laneMode) << " " << c.balance;
        EXPECT_EQ(LoggedTexts(), c.lines) << int(c.laneMode) << " " << c.balance;
    }
}

TEST_F(CardCheckTest, WithoutTheCryptoLibraryTheTacCannotPass)
{
    // The function pointers are global and stay set once the library is loaded, so this test means
    // something only when it runs before that.
    if (g_pfnSingleDES || g_pfnTripleMAC)
        GTEST_SKIP() << "the library was loaded by an earlier test of this process";
    testsupport::TempWorkDir dir;
    // A valid key is in place, so the missing library is the one reason left for the failure.
    dir.WriteFile("Config.ini", std::string("[TAC]\ntac_key=") + kTestKey + "\n");
    g_b5Record.bytes[B5Record::tradeType] = 0x10;
    EXPECT_EQ(CheckTac(), -1);
    EXPECT_EQ(LoggedTexts(), std::vector<std::string>{"--------------加密库未加载，无法验证TAC码--------------\n"});
    std::lock_guard lock(g_tradeTacMutex);
    // The type is recorded even though the TAC itself could not be checked.
    EXPECT_EQ(g_tradeTacRecord.tradeType, 0x09);
}

// The TAC check against TACs computed apart from the bench (OpenSSL's DES)
// under the test key 3A5F0C17E2B94D68 71C0D2A4953B8E6F.
class TacCheckTest : public CardCheckTest {
protected:
    void SetUp() override
    {
        // Must come first, because it clears the records filled below.
        CardCheckTest::SetUp();
        testsupport::MessageRecorder messages;
        LoadCryptoDll();
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test goes on
        // with a null function pointer.
        ASSERT_NE(g_pfnSingleDES, nullptr);
        ASSERT_NE(g_pfnTripleMAC, nullptr);
        dir_.WriteFile("Config.ini", std::string("[TAC]\ntac_key=") + kTestKey + "\n");

        // The expected TACs were computed from this amount, terminal number, serial and time, so
        // changing a value that enters one of them means computing that TAC again.
        Put(g_byC6Fields, C6Pos::amount, {0x00, 0x00, 0x01, 0xF4});
        Put(g_b5Record.bytes, B5Record::psamTerminalNo, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06});
        Put(g_b5Record.bytes, B5Record::psamTradeSerial, {0x00, 0x00, 0x00, 0x2A});
        Put(g_b5Record.bytes, B5Record::tradeTime, {0x20, 0x24, 0x03, 0x05, 0x07, 0x08, 0x09});
    }

    unsigned char RecordedType()
    {
        std::lock_guard lock(g_tradeTacMutex);
        return g_tradeTacRecord.tradeType;
    }

    testsupport::TempWorkDir dir_;
};

// Trade types 0x10 and 0x09 take the same path, and both are recorded as 0x09. A TAC that matches
// leaves no log line.
TEST_F(TacCheckTest, ACompositeTradeIsCheckedWithTheDesChain)
{
    // 09 names the chain itself, as the TAC test and the calculator take it.
    for (unsigned char type : {0x10, 0x09}) {
        g_b5Record.bytes[B5Record::tradeType] = type;
        Put(g_b5Record.bytes, B5Record::tac, {0x9A, 0xC0, 0xE0, 0x4A});
        EXPECT_EQ(CheckTac(), 0) << int(type);
        EXPECT_EQ(RecordedType(), 0x09);
        EXPECT_TRUE(LoggedTexts().empty());
    }

    // The chain covers the amount; the MAC would not.
    g_byC6Fields[C6Pos::amount + 3] = 0xF5;
    // The amount went from 500 to 501 fen while the stored TAC stayed, so they no longer agree.
    EXPECT_EQ(CheckTac(), -1);
}

// Types 0x00, 0x11 and 0x17 share one TAC and are all recorded as 0x17.
TEST_F(TacCheckTest, AnyOtherTradeIsCheckedWithTheTripleDesMac)
{
    for (unsigned char type : {0x00, 0x11, 0x17}) {
        g_b5Record.bytes[B5Record::tradeType] = type;
        Put(g_b5Record.bytes, B5Record::tac, {0xE7, 0xA4, 0xED, 0x67});
        EXPECT_EQ(CheckTac(), 0) << int(type);
        EXPECT_EQ(RecordedType(), 0x17);
    }
    // Only the trade time enters the MAC.
    g_byC6Fields[C6Pos::amount] = 0x7F;
    g_b5Record.bytes[B5Record::psamTradeSerial] = 0x7F;
    EXPECT_EQ(CheckTac(), 0);
    // Seconds 09 become 10, which makes the old TAC wrong; the next one belongs to the new time.
    g_b5Record.bytes[B5Record::tradeTime + 6] = 0x10;
    EXPECT_EQ(CheckTac(), -1);
    Put(g_b5Record.bytes, B5Record::tac, {0x93, 0xDC, 0x99, 0x9E});
    EXPECT_EQ(CheckTac(), 0);
}

TEST_F(TacCheckTest, ATacDifferingInAnyByteFails)
{
    g_b5Record.bytes[B5Record::tradeType] = 0x00;
    for (size_t i = 0; i < 4; ++i) {
        Bytes tac = {0xE7, 0xA4, 0xED, 0x67};
        // Flips one bit, so E7 becomes E6 at i = 0. The array is built anew on each pass to keep
        // the other three bytes right.
        tac[i] ^= 0x01;
        Put(g_b5Record.bytes, B5Record::tac, tac);
        EXPECT_EQ(CheckTac(), -1) << i;
    }
}

// The stored TAC is right for the test key, so only the key can cause the failures in the loop: no
// section, no key line, an empty value, 31 digits, 33 digits, and 32 characters with a G.
TEST_F(TacCheckTest, WithoutAValidKeyTheTacCannotPass)
{
    g_b5Record.bytes[B5Record::tradeType] = 0x00;
    Put(g_b5Record.bytes, B5Record::tac, {0xE7, 0xA4, 0xED, 0x67});
    const std::string line = "--------------未设置TAC密钥，无法验证TAC码--------------\n";
    for (const std::string& ini : {std::string(""), std::string("[TAC]\n"), std::string("[TAC]\ntac_key=\n"),
                                   std::string("[TAC]\ntac_key=3A5F0C17E2B94D6871C0D2A4953B8E6\n"),
                                   std::string("[TAC]\ntac_key=3A5F0C17E2B94D6871C0D2A4953B8E6F0\n"),
                                   std::string("[TAC]\ntac_key=3A5F0C17E2B94D6871C0D2A4953B8E6G\n")}) {
        dir_.WriteFile("Config.ini", ini);
        EXPECT_EQ(CheckTac(), -1) << ini;
        EXPECT_EQ(LoggedTexts(), std::vector<std::string>{line}) << ini;
    }
    // The key never shows in the log, whatever happens.
    dir_.WriteFile("Config.ini", std::string("[TAC]\ntac_key=") + kTestKey + "\n");
    // With a valid key and a wrong first byte the check fails without a log line, unlike the
    // missing key above.
    g_b5Record.bytes[B5Record::tac] = 0;
    EXPECT_EQ(CheckTac(), -1);
    EXPECT_TRUE(LoggedTexts().empty());
}

// Section and key names match in either case, spaces around the equals sign are dropped, and
// lower-case digits give the same bytes.
TEST_F(TacCheckTest, TheKeyIsReadAsThirtyTwoHexDigits)
{
    dir_.WriteFile("Config.ini", "[tac]\nTAC_KEY = 3a5f0c17e2b94d6871c0d2a4953b8e6f\n");
    const auto key = ReadTacKey();
    // Has to be fatal, since the lines below dereference the optional.
    ASSERT_TRUE(key);
    EXPECT_EQ((*key)[0], 0x3A);
    EXPECT_EQ((*key)[15], 0x6F);
}

}  // namespace
