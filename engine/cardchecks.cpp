/*
 * Decides whether a lane lets a trade go on, judging the card, its balance and finally the TAC the
 * card returned. The functions read the global B3, B4 and B5 records, so the matching frames must
 * be parsed before a check is called. TradeSession runs the card check first when it answers a B4,
 * the balance check only when the trade is not an entry, and the TAC check after the B5 step. A
 * refusal is logged here or by the caller, which then stops the trade. Trade parameters, the TAC
 * record and the shared clock value are each accessed under their own mutex.
 */
#include "cardchecks.h"

#include <string.h>

#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>

#include "engine/tackey.h"
#include "framelog/logmessage.h"
#include "platform/clock.h"
#include "platform/cryptodll.h"
#include "platform/profile.h"
#include "protocol/bcddatetime.h"
#include "protocol/records.h"
#include "protocol/tradeparams.h"
#include "protocol/tradetacrecord.h"

namespace {

// A balance under 10.00 元 (in fen) earns the driver a reminder.
constexpr unsigned kLowBalance = 1000;
constexpr unsigned char kStoredValueCard = 0x16;
constexpr unsigned char kCompositeTrade = 0x10;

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

// Bytes 00 00 03 e8 give 1000. The casts come before the shifts so that a first byte of 80 or more
// does not shift into the sign bit of an int.
unsigned BigEndian32(const unsigned char* bytes)
{
    return static_cast<unsigned>(bytes[0]) << 24 | static_cast<unsigned>(bytes[1]) << 16 |
           static_cast<unsigned>(bytes[2]) << 8 | bytes[3];
}

// Compares all 12 raw bytes, so a difference in padding counts as a different plate.
bool PlateMatches()
{
    return std::memcmp(g_b4Record.bytes + B4Record::cardPlate, g_b3Record.bytes + B3Record::plate, 12) == 0;
}

// The DES chain of a composite trade: CBC under the XOR of the key's halves,
// from eight zero bytes, over amount, 09, terminal number, PSAM serial, trade
// time and the padding 80 00.
void DesChainTac(const TacKey& key, const unsigned char (&input)[24], unsigned char (&tac)[4])
{
    unsigned char singleKey[8];
    // Folds the 16-byte key into 8 bytes: byte 0 is key[0] ^ key[8], byte 7 is key[7] ^ key[15].
    for (int i = 0; i < 8; ++i)
        singleKey[i] = key[static_cast<size_t>(i)] ^ key[static_cast<size_t>(i + 8)];
    unsigned char chain[8] = {};
    for (int block = 0; block < 3; ++block) {
        unsigned char in[8];
        for (int i = 0; i < 8; ++i)
            in[i] = chain[i] ^ input[block * 8 + i];
        // The output overwrites chain, which the next round mixes into its block; this makes the
        // last result depend on all 24 bytes.
        g_pfnSingleDES(1, singleKey, 8, in, chain);
    }
    std::memcpy(tac, chain, 4);
    // A plain memset on a local that is not read again may be optimised away; explicit_bzero is
    // not.
    explicit_bzero(singleKey, sizeof singleKey);
}

// Any other trade: the triple-DES MAC of 17 and the trade time.
void TripleMacTac(const TacKey& key, const unsigned char (&input)[8], unsigned char (&tac)[4])
{
    const unsigned char iv[8] = {};
    unsigned char mac[8] = {};
    g_pfnTripleMAC(key.data(), iv, 8, input, mac);
    std::memcpy(tac, mac, 4);
}

}  // namespace

// The checks run in a fixed order and the first failure ends them, so one refusal is logged per
// card. HexText gives lower-case digits without blanks, and the configured texts must have that
// form to compare equal.
bool CheckCardOnB4(const CardCheckTexts& texts)
{
    const unsigned char* card = g_b4Record.bytes;
    if (HexText(card + B4Record::cardNetworkNo, 2) != texts.networkId) {
        LogText("--------------网外，交易失败--------------");
        return false;
    }
    // Only the exact text "00" turns the expiry check off; an empty text leaves it on. When it is
    // off, g_tmNow is not refreshed here either.
    if (texts.expirySwitch != "00" && CheckCardExpiry(&g_b4Record) < 0) {
        LogText("--------------卡片过期，交易失败--------------\n");
        return false;
    }
    const std::string cardNo = HexText(card + B4Record::cardInternalNo, 8);
    if (cardNo == texts.blackList) {
        LogText("--------------该车在黑名单内，交易失败--------------\n");
        return false;
    }
    // A card off the grey list keeps this true, so its plate must match.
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
        // Both values are taken under one lock so that the amount and the lane mode belong to the
        // same state of the parameters.
        std::lock_guard lock(g_tradeParamsMutex);
        // The amount as the C6 carries it: four bytes, big-endian, in fen.
        amount = BigEndian32(g_tradeParams.amount);
        laneMode = g_tradeParams.laneMode;
    }
    const unsigned balance = BigEndian32(g_b4Record.bytes + B4Record::balance);
    // This mode only reminds and never refuses. In modes 4 and 6 a stored-value card must cover
    // the amount: with 600 fen to pay, a balance of 500 is refused, 900 passes with the reminder
    // and 1000 passes silently. Any other combination passes without a balance check.
    if (laneMode == 3) {
        if (balance < kLowBalance)
            LogText("--------------余额较少，尽快充值--------------\n");
    } else if ((laneMode == 4 || laneMode == 6) && g_b4Record.bytes[B4Record::cardType0015] == kStoredValueCard) {
        if (balance < amount) {
            LogText("--------------余额不足，尽快充值--------------\n");
            return false;
        }
        if (balance < kLowBalance)
            LogText("--------------余额较少，尽快充值--------------\n");
    }
    return true;
}

// Compares dates as yyyymmdd numbers: expiry 20241231 against today 20250101 is negative and gives
// -1. On the expiry day itself the difference is 0 and the card still counts as valid.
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
    const long long remaining =
        static_cast<long long>(platform::LeadingInt(expiry)) - static_cast<long long>(platform::LeadingInt(today));
    return remaining < 0 ? -1 : 0;
}

// Returns 0 only when all four TAC bytes agree; a missing key or crypto library gives -1 like a
// mismatch, told apart by the log text. The algorithm id goes into the shared record before those
// tests, so it is updated even when nothing can be computed.
int CheckTac()
{
    const unsigned char* b5 = g_b5Record.bytes;
    const bool composite = b5[B5Record::tradeType] == kCompositeTrade;
    const unsigned char algorithmId = composite ? 0x09 : 0x17;
    {
        std::lock_guard lock(g_tradeTacMutex);
        g_tradeTacRecord.tradeType = algorithmId;
    }

    std::optional<TacKey> key = ReadTacKey();
    if (!key) {
        LogText("--------------未设置TAC密钥，无法验证TAC码--------------\n");
        return -1;
    }
    if (!g_pfnSingleDES || !g_pfnTripleMAC) {
        // The key has been read by now, so this early exit must wipe it too.
        WipeTacKey(*key);
        LogText("--------------加密库未加载，无法验证TAC码--------------\n");
        return -1;
    }

    unsigned char tac[4] = {};
    if (composite) {
        // Offsets add up as 4 amount + 1 id + 6 terminal + 4 serial + 7 time = 22, and two padding
        // bytes fill the third DES block. The amount is taken from the C6 fields, not from the B5.
        unsigned char input[24] = {};
        std::memcpy(input, g_byC6Fields + C6Pos::amount, 4);
        input[4] = algorithmId;
        std::memcpy(input + 5, b5 + B5Record::psamTerminalNo, 6);
        std::memcpy(input + 11, b5 + B5Record::psamTradeSerial, 4);
        std::memcpy(input + 15, b5 + B5Record::tradeTime, 7);
        input[22] = 0x80;
        input[23] = 0x00;
        DesChainTac(*key, input, tac);
    } else {
        // One id byte and seven time bytes fill the 8-byte block exactly, so no padding is added.
        unsigned char input[8] = {};
        input[0] = algorithmId;
        std::memcpy(input + 1, b5 + B5Record::tradeTime, 7);
        TripleMacTac(*key, input, tac);
    }
    WipeTacKey(*key);

    for (int i = 0; i < 4; ++i) {
        if (tac[i] != b5[B5Record::tac + static_cast<size_t>(i)])
            return -1;
    }
    return 0;
}
