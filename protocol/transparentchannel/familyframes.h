#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>

#include "protocol/kit/framewriter.h"

// What the F/E variants build and parse alike: the step numbers, the frame
// layouts that differ only in a type, channel or trailer byte, the command
// templates both install, and the copy tables their parsers are made of.
namespace transparent {

// F9 steps (PSAM channel), answered by E9.
inline constexpr int kStepReadTerminal = 91;
inline constexpr int kStepSelectApplication = 92;
inline constexpr int kStepPsamChallenge = 93;
inline constexpr int kStepMac1 = 94;
inline constexpr int kStepDecrypt = 95;
inline constexpr int kStepDeriveKey = 96;
inline constexpr int kStepEsamCheck = 97;
inline constexpr int kStepDeriveKeyAgain = 98;
inline constexpr int kStepMac2Check = 99;
// F2 steps (OBU channel), answered by E2.
inline constexpr int kStepGetSecure = 22;
inline constexpr int kStepReadCard = 23;
inline constexpr int kStepInitPurchase = 24;
inline constexpr int kStepPurchase = 25;
inline constexpr int kStepSetMmi = 26;

// Template places in g_byF9Templates and g_byF2Fields.
inline constexpr size_t kF9Mac1Time = 31;       // 7 bytes, written by step 94
inline constexpr size_t kF9DeriveKey = 38;      // steps 96 and 98
inline constexpr size_t kF9Decrypt = 45;        // step 95; 安徽: the second command of 96 and 98
inline constexpr size_t kF2GetSecure = 4;
inline constexpr size_t kF2ReadCard = 26;
inline constexpr size_t kF2InitPurchase = 47;
inline constexpr size_t kF2Purchase = 122;
inline constexpr size_t kF2SetMmi = 152;

// Writes bytes into a record at a position.
void Put(unsigned char* record, size_t at, std::initializer_list<unsigned char> bytes);

// The templates both variants share: F9 steps 93, 91, 92, 94, 97 and 99;
// F2 steps 25 and 26.
void InstallSharedTemplates();

// The init body: type (F0; 12 for 浙江), the Unix time of the call (also
// into f0Fields 0..3), 28 0A, the power level and f0Fields 7. 9 bytes.
void BuildInitOfType(unsigned char type, unsigned char* f0Fields, unsigned char* out, int* length);

// The F1 poll: broadcast BST head, the beacon identifier whose last byte is
// the low byte of the time, the Unix time, then the variant's trailer.
void BuildPoll(const unsigned char* f1Fields, std::span<const unsigned char> trailer, unsigned char* out, int* length);

// F8 channel 00 00 96 00. 6 bytes.
void BuildF8ForChannel(unsigned char channel, unsigned char* out, int* length);

// The release: type (F3; F2 for 安徽), the OBU address and f3Fields.
// 11 bytes.
void BuildReleaseOfType(unsigned char type, const unsigned char* f3Fields, unsigned char* out, int* length);

// Writes, after F9 and the channel, the PSAM steps whose bytes both
// variants send alike: 91, 92, 93, 94 (amount 00 00 00 and amountLast), 97
// and 99. False for any other step, with nothing written.
bool WriteSharedPsamStep(kit::FrameWriter& frame, unsigned char* f9Templates, int step,
                         unsigned char amountLast);

// The purchase of step 25 after the OBU address: its template, the PSAM trade
// sequence, step 94's date-time and MAC1.
void WritePurchase(kit::FrameWriter& frame, const unsigned char* f2Fields);

// One copy of a parser: count frame bytes from index `from` into record
// position `to`.
struct Copy {
    size_t from = 0;
    size_t to = 0;
    size_t count = 1;
};

template <size_t N>
constexpr std::array<Copy, N> Shifted(const std::array<Copy, N>& copies, int by)
{
    std::array<Copy, N> moved = copies;
    for (Copy& copy : moved)
        copy.from = static_cast<size_t>(static_cast<long long>(copy.from) + by);
    return moved;
}

// The copies of one step and what its parser returns.
struct StepLayout {
    int step = 0;
    std::span<const Copy> copies;
    int result = 0;
};

// Copies within the received length and the record; positions past the
// frame read 00, as from the zero-filled receive buffer.
void CopyInto(unsigned char* record, size_t recordSize, const unsigned char* frame, int length,
              std::span<const Copy> copies);

// The layout of the step, or nullptr.
const StepLayout* FindStep(std::span<const StepLayout> layouts, int step);

}  // namespace transparent
