/*
 * Checks the library's DES and MAC entry points through the global function pointers that loading
 * fills in. The first test needs a process in which nothing is loaded yet; the fixture then loads
 * the library and checks the pointers before each remaining test. Expected values come from fixed
 * vectors or from a second computation with nettle.
 */
#include "platform/cryptodll.h"

#include <gtest/gtest.h>
#include <nettle/des.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/messagerecorder.h"
#include "support/tempworkdir.h"

namespace {

// Reads two digits per byte and ignores a single digit left at the end, so "123" gives just 12.
std::vector<unsigned char> Hex(const std::string& text)
{
    std::vector<unsigned char> bytes;
    for (size_t i = 0; i + 1 < text.size(); i += 2)
        bytes.push_back(static_cast<unsigned char>(std::stoi(text.substr(i, 2), nullptr, 16)));
    return bytes;
}

// Declared first: once the library is loaded it stays loaded for the process.
TEST(LoadCryptoDll, MissingLibraryIsReportedAndLeavesNullEntryPoints)
{
    // Stops the test if something has loaded the library earlier, since the null checks below
    // would then mean nothing.
    ASSERT_EQ(g_hCryptoDll, nullptr);
    testsupport::TempWorkDir emptyFolder;
    testsupport::MessageRecorder messages;
    platform::LoadCryptoDllFrom(emptyFolder.path().string());
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"连接动态库tavrix.dll失败！"});
    EXPECT_EQ(g_hCryptoDll, nullptr);
    EXPECT_EQ(g_pfnSingleDES, nullptr);
    EXPECT_EQ(g_pfnTripleMAC, nullptr);
}

class CryptoLibrary : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::MessageRecorder messages;
        LoadCryptoDll();
        // A fatal failure in SetUp keeps the test body from running, so the tests can call the
        // pointers without checking them again.
        ASSERT_TRUE(messages.texts().empty());
        ASSERT_NE(g_pfnSingleDES, nullptr);
        ASSERT_NE(g_pfnTripleMAC, nullptr);
    }
};

TEST_F(CryptoLibrary, SingleDesMatchesPublishedVectors)
{
    struct Vector {
        const char* key;
        const char* plain;
        const char* cipher;
    };
    for (const Vector& v : std::vector<Vector>{{"133457799BBCDFF1", "0123456789ABCDEF", "85E813540F0AB405"},
                                               {"0E329232EA6D0D73", "8787878787878787", "0000000000000000"},
                                               // parity bits do not matter: 12 differs from 13 only there
                                               {"123457799BBCDFF1", "0123456789ABCDEF", "85E813540F0AB405"}}) {
        unsigned char out[8] = {};
        g_pfnSingleDES.load()(1, Hex(v.key).data(), 8, Hex(v.plain).data(), out);
        EXPECT_EQ(std::vector<unsigned char>(out, out + 8), Hex(v.cipher)) << v.key;
    }
}

// MAC algorithm 3 computed another way: the CBC chain under the left key,
// its last step done with three-key EDE (K1, K2, K1), as the standard
// describes it.
std::vector<unsigned char> RetailMacByEde(const std::vector<unsigned char>& key, std::vector<unsigned char> data)
{
    // The 80 byte is added even when the data already fills its blocks: 8 bytes grow to 16, and so
    // do 13.
    data.push_back(0x80);
    while (data.size() % 8)
        data.push_back(0);
    des_ctx left;
    des_set_key(&left, key.data());
    des3_ctx ede;
    // The 24-byte key is K1, K2, K1. Its first encryption equals the plain chain step under K1, so
    // only the decryption under K2 and the encryption under K1 are added to the last block.
    std::vector<unsigned char> k3(key.begin(), key.end());
    k3.insert(k3.end(), key.begin(), key.begin() + 8);
    des3_set_key(&ede, k3.data());

    unsigned char chain[8] = {};
    for (size_t offset = 0; offset < data.size(); offset += 8) {
        for (int i = 0; i < 8; ++i)
            chain[i] ^= data[offset + i];
        if (offset + 8 < data.size())
            des_encrypt(&left, 8, chain, chain);
        else
            des3_encrypt(&ede, 8, chain, chain);
    }
    return std::vector<unsigned char>(chain, chain + 8);
}

TEST_F(CryptoLibrary, TripleMacIsRetailMacWithPaddingTwo)
{
    const auto key = Hex("0123456789ABCDEFFEDCBA9876543210");
    const unsigned char iv[8] = {};
    // The first input is exactly one block and the second is 13 bytes, so padding is tested with
    // and without a full last block.
    for (const std::string& data : {std::string("1720240305070809"), std::string("00000064090000000000010000"),
                                    std::string("")}) {
        const auto bytes = Hex(data);
        unsigned char mac[8] = {};
        g_pfnTripleMAC.load()(key.data(), iv, static_cast<int>(bytes.size()), bytes.data(), mac);
        EXPECT_EQ(std::vector<unsigned char>(mac, mac + 8), RetailMacByEde(key, bytes)) << data;
    }
}

TEST_F(CryptoLibrary, RefusesWhatItDoesNotServe)
{
    const auto key = Hex("133457799BBCDFF1");
    unsigned char block[8] = {};
    // Each call changes one argument from the accepted form used above: first the leading 1
    // becomes 0, then the key length 8 becomes 16.
    EXPECT_EQ(g_pfnSingleDES.load()(0, key.data(), 8, block, block), -1);
    EXPECT_EQ(g_pfnSingleDES.load()(1, key.data(), 16, block, block), -1);
}

}  // namespace
