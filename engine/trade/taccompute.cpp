/*
 * Computes a TAC from raw trade fields with the key from the settings file and the loaded crypto
 * library. ComputeTac reads the key, lets the algorithm id choose between the two helpers, and
 * wipes its key copy before returning. Either helper keeps the first four bytes of its eight-byte
 * result.
 */
#include "taccompute.h"

#include <string.h>

#include <cstring>
#include <optional>

#include "engine/trade/tackey.h"
#include "platform/cryptodll.h"

namespace engine::trade {

namespace {

constexpr unsigned char kCompositeTrade = 0x10;

void DesChain(SingleDESProc singleDes, const TacKey& key, const TacInputs& in, Tac& tac)
{
    // The fields fill three blocks exactly: 4 + 1 + 6 + 4 + 7 bytes, then two of padding.
    unsigned char blocks[24] = {};
    std::memcpy(blocks, in.amount, 4);
    blocks[4] = kTacDesChainId;
    std::memcpy(blocks + 5, in.psamTerminalNo, 6);
    std::memcpy(blocks + 11, in.psamTradeSerial, 4);
    std::memcpy(blocks + 15, in.tradeTime, 7);
    blocks[22] = 0x80;
    blocks[23] = 0x00;

    unsigned char singleKey[8];
    for (size_t i = 0; i < 8; ++i)
        singleKey[i] = key[i] ^ key[i + 8];
    unsigned char chain[8] = {};
    for (size_t block = 0; block < 3; ++block) {
        unsigned char next[8];
        for (size_t i = 0; i < 8; ++i)
            next[i] = chain[i] ^ blocks[block * 8 + i];
        // The output becomes the chaining value for the next block, and after the third it holds
        // the result.
        singleDes(1, singleKey, 8, next, chain);
    }
    std::memcpy(tac.data(), chain, tac.size());
    explicit_bzero(singleKey, sizeof singleKey);
}

void TripleMac(TripleMACProc tripleMac, const TacKey& key, const TacInputs& in, Tac& tac)
{
    // The constant goes in, not the caller's id, so an unnormalised id such as 0x12 gives the same
    // MAC as 0x17.
    unsigned char data[8] = {kTacTripleMacId};
    std::memcpy(data + 1, in.tradeTime, 7);
    const unsigned char iv[8] = {};
    unsigned char mac[8] = {};
    tripleMac(key.data(), iv, 8, data, mac);
    std::memcpy(tac.data(), mac, tac.size());
}

}  // namespace

unsigned char NormaliseTacAlgorithmId(unsigned char id)
{
    return id == kCompositeTrade || id == kTacDesChainId ? kTacDesChainId : kTacTripleMacId;
}

TacResult ComputeTac(const TacInputs& inputs, Tac& tac, const std::string& iniPath)
{
    std::optional<TacKey> key = ReadTacKey(iniPath);
    if (!key)
        return TacResult::NoKey;
    // Taken once, so that the pointers called are the ones checked.
    const SingleDESProc singleDes = g_pfnSingleDES;
    const TripleMACProc tripleMac = g_pfnTripleMAC;
    TacResult result = TacResult::NoLibrary;
    // Both entry points are required, even though one computation uses just one of them.
    if (singleDes && tripleMac) {
        if (inputs.algorithmId == kTacDesChainId)
            DesChain(singleDes, *key, inputs, tac);
        else
            TripleMac(tripleMac, *key, inputs, tac);
        result = TacResult::Computed;
    }
    WipeTacKey(*key);
    return result;
}

}  // namespace engine::trade
