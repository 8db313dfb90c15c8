#include "engine/trade/taccompute.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/cryptodll.h"
#include "support/messagerecorder.h"
#include "support/tempworkdir.h"

using namespace engine::trade;

namespace {

using Bytes = std::vector<unsigned char>;

// Known answers under the key 8E2B5C71F03A94D6 1C47A9E2385DB60F, made apart
// from the bench with OpenSSL's DES: the chain as des-cbc (IV zero) under
// the XOR of the halves over the 24 chain bytes, first four bytes
// of the last block; the MAC as des-cbc under the left half over 17, the
// time and the block 80 00 .. 00, its last block deciphered under the right
// half and enciphered under the left (cross-checked with des-ede over the
// last block).
const char* const kKey = "8E2B5C71F03A94D61C47A9E2385DB60F";

struct KnownAnswer {
    Bytes amount;
    unsigned char algorithmId;
    Bytes terminalNo;
    Bytes tradeSerial;
    Bytes tradeTime;
    Tac tac;
};

TacInputs Inputs(const KnownAnswer& k)
{
    TacInputs in;
    std::copy(k.amount.begin(), k.amount.end(), in.amount);
    in.algorithmId = k.algorithmId;
    std::copy(k.terminalNo.begin(), k.terminalNo.end(), in.psamTerminalNo);
    std::copy(k.tradeSerial.begin(), k.tradeSerial.end(), in.psamTradeSerial);
    std::copy(k.tradeTime.begin(), k.tradeTime.end(), in.tradeTime);
    return in;
}

class TacComputeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::MessageRecorder messages;
        LoadCryptoDll();
        ASSERT_NE(g_pfnSingleDES, nullptr);
        dir_.WriteFile("Config.ini", std::string("[TAC]\ntac_key=") + kKey + "\n");
    }

    testsupport::TempWorkDir dir_;
};

TEST(TacAlgorithmId, TenAndNineSelectTheDesChainEverythingElseTheMac)
{
    for (int id = 0; id < 256; ++id) {
        const unsigned char expected = id == 0x10 || id == 0x09 ? 0x09 : 0x17;
        EXPECT_EQ(NormaliseTacAlgorithmId(static_cast<unsigned char>(id)), expected) << id;
    }
}

TEST_F(TacComputeTest, TheDesChainAndTheTripleDesMacGiveTheKnownAnswers)
{
    const Bytes calcTime = {0x20, 0x12, 0x11, 0x13, 0x16, 0x58, 0x30};
    const Bytes laterTime = {0x20, 0x26, 0x02, 0x14, 0x09, 0x30, 0x15};
    const Bytes zeroTime(7, 0);
    const Bytes sevens(6, 0x37);
    const std::vector<KnownAnswer> answers = {
        // DES chain: every input counts.
        {{0, 0, 0, 1}, 0x09, sevens, {0, 0, 0, 0}, calcTime, {0x86, 0xCB, 0xF3, 0x7F}},
        {{0, 0, 0x27, 0x10}, 0x09, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66}, {0, 0x01, 0xE2, 0x40}, laterTime,
         {0xA7, 0x84, 0xDA, 0xA9}},
        {{0, 0, 0, 0}, 0x09, Bytes(6, 0), {0, 0, 0, 0}, zeroTime, {0x2C, 0x0B, 0x00, 0x9D}},
        // Triple-DES MAC of 17 and the time: any other id, whatever the amount,
        // terminal and serial; 10 too, unless the caller normalised it.
        {{0, 0, 0x27, 0x10}, 0x10, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66}, {0, 0x01, 0xE2, 0x40}, laterTime,
         {0xFE, 0x24, 0xB2, 0x6D}},
        {{0, 0, 0, 1}, 0x17, sevens, {0, 0, 0, 0}, calcTime, {0x28, 0x53, 0x3A, 0xBF}},
        {{0xFF, 0, 0, 1}, 0x00, {1, 2, 3, 4, 5, 6}, {9, 9, 9, 9}, calcTime, {0x28, 0x53, 0x3A, 0xBF}},
        {{0, 0, 0x27, 0x10}, 0x11, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66}, {0, 0x01, 0xE2, 0x40}, laterTime,
         {0xFE, 0x24, 0xB2, 0x6D}},
        {{0, 0, 0, 0}, 0xFF, Bytes(6, 0), {0, 0, 0, 0}, zeroTime, {0xE3, 0x79, 0x55, 0x5E}},
    };
    for (const KnownAnswer& k : answers) {
        Tac tac{};
        EXPECT_EQ(ComputeTac(Inputs(k), tac), TacResult::Computed);
        EXPECT_EQ(tac, k.tac) << int(k.algorithmId) << " " << int(k.tradeTime[1]);
    }
}

TEST_F(TacComputeTest, WithoutAWellFormedKeyNothingIsComputed)
{
    for (const std::string& ini : {std::string(""), std::string("[TAC]\ntac_key=8E2B5C71F03A94D61C47A9E2385DB60\n"),
                                   std::string("[TAC]\ntac_key=8E2B5C71F03A94D61C47A9E2385DB60Z\n")}) {
        dir_.WriteFile("Config.ini", ini);
        Tac tac = {1, 2, 3, 4};
        EXPECT_EQ(ComputeTac(TacInputs{}, tac), TacResult::NoKey) << ini;
        EXPECT_EQ(tac, (Tac{1, 2, 3, 4}));
    }
}

}  // namespace
