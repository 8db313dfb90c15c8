/*
 * Decides whether a trade may go on once a B4 or B5 has been parsed into its global record. With
 * the lane mode option set, OnB4 runs the card checks first and the balance check only when it is
 * about to build a C6, while OnB5 runs the TAC check after any reply has been sent. The card
 * checks stop at the first failure. Trade parameters are copied under their mutex; the records are
 * read without a lock and must already hold the current trade.
 */
#include "cardchecks.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "engine/trade/taccompute.h"
#include "framelog/logmessage.h"
#include "platform/clock.h"
#include "platform/profile.h"
#include "protocol/bcddatetime.h"
#include "protocol/records.h"
#include "protocol/tradeparams.h"
#include "protocol/tradetacrecord.h"

namespace engine::trade {

namespace {

// A balance under 10.00 元 (in fen) earns the driver a reminder.
constexpr unsigned kLowBalance = 1000;
constexpr unsigned char kStoredValueCard = 0x16;

void LogText(const char* text)
{
    LogMessage(text, nullptr, 0, kLogText);
}

// "%2.2x" for each byte: lower-case hex digits, two per byte.
std::string HexText(const unsigned char* bytes, size_t count)
{
    std::string text;
    char pair[3];
    for (size_t i = 0; i < count; ++i) {
        std::snprintf(pair, sizeof pair, "%2.2x", bytes[i]);
        text += pair;
    }
    return text;
}

unsigned BigEndian32(const unsigned char* bytes)
{
    // The casts come before the shifts because a plain byte would promote to signed int, where
    // 0x80 or more shifted by 24 does not fit. 00 00 03 E8 gives 1000.
    return static_cast<unsigned>(bytes[0]) << 24 | static_cast<unsigned>(bytes[1]) << 16 |
           static_cast<unsigned>(bytes[2]) << 8 | bytes[3];
}

bool PlateMatches()
{
    return std::memcmp(g_b4Record.bytes + B4Record::cardPlate, g_b3Record.bytes + B3Record::plate, 12) == 0;
}

}  // namespace

bool CheckCardOnB4(const CardCheckTexts& texts)
{
    const unsigned char* card = g_b4Record.bytes;
    if (HexText(card + B4Record::cardNetworkNo, 2) != texts.networkId) {
        LogText("--------------网外，交易失败--------------");
        return false;
    }
    if (texts.expirySwitch != "00" && CheckCardExpiry(&g_b4Record) < 0) {
        LogText("--------------卡片过期，交易失败--------------\n");
        return false;
    }
    const std::string cardNo = HexText(card + B4Record::cardInternalNo, 8);
    if (cardNo == texts.blackList) {
        LogText("--------------该车在黑名单内，交易失败--------------\n");
        return false;
    }
    // A card off the grey list must match its plate. For a listed card, a greyPlate of "22"
    // demands the match when the user type byte is 0x16 and waives it otherwise.
    bool plateChecked = true;
    if (cardNo == texts.greyList) {
        LogText("--------------该车在灰名单内--------------\n");
        // On the grey list the plate matters only for the user type named.
        plateChecked = platform::LeadingInt(texts.greyPlate) == card[B4Record::cardUserType];
    }
    if (plateChecked && !PlateMatches()) {
        LogText("--------------车牌不匹配，停止交易--------------\n");
        return false;
    }
    return true;
}

bool CheckBalanceForDeduction()
{
    unsigned amount = 0;
    unsigned char laneMode = 0;
    {
        // One lock covers both copies, so the amount and the lane mode belong to the same moment.
        std::lock_guard lock(g_tradeParamsMutex);
        // The amount as the C6 carries it: four bytes, big-endian, in fen.
        amount = BigEndian32(g_tradeParams.amount);
        laneMode = g_tradeParams.laneMode;
    }
    const unsigned balance = BigEndian32(g_b4Record.bytes + B4Record::balance);
    // This mode only warns: even a zero balance passes.
    if (laneMode == 3) {
        if (balance < kLowBalance)
            LogText("--------------余额较少，尽快充值--------------\n");
    } else if ((laneMode == 4 || laneMode == 6) && g_b4Record.bytes[B4Record::cardType0015] == kStoredValueCard) {
        // An exact balance is enough: 1500 against 1500 passes. 800 against 500 passes too, but
        // logs the reminder below.
        if (balance < amount) {
            LogText("--------------余额不足，尽快充值--------------\n");
            return false;
        }
        if (balance < kLowBalance)
            LogText("--------------余额较少，尽快充值--------------\n");
    }
    return true;
}

int CheckCardExpiry(const B4Record* b4)
{
    const std::tm local = platform::ToLocalTime(platform::Now()).tm;
    {
        std::lock_guard lock(g_tmNowMutex);
        g_tmNow = local;
    }
    char today[32];
    std::snprintf(today, sizeof today, "%.4d%.2d%.2d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    // Bytes that are not BCD digits count as far as their leading decimal
    // digits go.
    const std::string expiry = HexText(b4->bytes + B4Record::cardExpiryDate, 4);
    // Only the sign counts, not the size: 20240301 less 20240229 is 72, though the dates are one
    // day apart. An expiry of today gives 0 and still passes.
    const long long remaining =
        static_cast<long long>(platform::LeadingInt(expiry)) - static_cast<long long>(platform::LeadingInt(today));
    return remaining < 0 ? -1 : 0;
}

int CheckTac()
{
    const unsigned char* b5 = g_b5Record.bytes;
    TacInputs inputs;
    std::memcpy(inputs.amount, g_byC6Fields + C6Pos::amount, 4);
    inputs.algorithmId = NormaliseTacAlgorithmId(b5[B5Record::tradeType]);
    std::memcpy(inputs.psamTerminalNo, b5 + B5Record::psamTerminalNo, 6);
    std::memcpy(inputs.psamTradeSerial, b5 + B5Record::psamTradeSerial, 4);
    std::memcpy(inputs.tradeTime, b5 + B5Record::tradeTime, 7);
    {
        // Stored before the computation, so the record carries the normalised type even when no
        // TAC can be computed.
        std::lock_guard lock(g_tradeTacMutex);
        g_tradeTacRecord.tradeType = inputs.algorithmId;
    }

    Tac tac{};
    switch (ComputeTac(inputs, tac)) {
    case TacResult::NoKey:
        LogText("--------------未设置TAC密钥，无法验证TAC码--------------\n");
        return -1;
    case TacResult::NoLibrary:
        LogText("--------------加密库未加载，无法验证TAC码--------------\n");
        return -1;
    case TacResult::Computed:
        break;
    }
    return std::equal(tac.begin(), tac.end(), b5 + B5Record::tac) ? 0 : -1;
}

}  // namespace engine::trade
