/*
 * Builds the body of a test frame and makes the automatic test's decisions: which filler comes
 * next and how long to pause. Filler lengths, random filler bytes and the automatic test's picks
 * all draw from one generator, so every draw shifts what the others get next. The rest works on
 * its arguments alone.
 */
#include "commstabframe.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <mutex>
#include <random>

namespace {

constexpr unsigned char kTestFrameType[] = {0x38, 0x03};
// Two type bytes, twelve device bytes and the length byte come first: 2 + 12 + 1 = 15.
constexpr int kFillerAt = 15;
constexpr int kMinFiller = 5;
// The longest filler is 5 + 5 = 10 bytes, which fills the body exactly: 15 + 10 =
// kCommStabFrameMax. Raising either filler constant needs a larger body.
constexpr int kFillerChoices = 6;  // 5 to 10 bytes
constexpr int kRandomByteValues = 255;
constexpr int kEmptyIntervalMs = 1000;

// The frames each choice sum may send, picked by a random number modulo
// their count; a sum with one frame needs no pick.
struct AutoTestChoice {
    int sum;
    int count;
    CommStabFiller fillers[3];
};
// The box values 1, 3 and 5 give a different sum for each combination, so the sum alone identifies
// the boxes. No box (0) acts like all three (9). Each count must equal the number of fillers
// listed, as it bounds the index.
constexpr AutoTestChoice kAutoTestChoices[] = {
    {0, 3, {CommStabFiller::All00, CommStabFiller::AllFF, CommStabFiller::Random}},
    {9, 3, {CommStabFiller::All00, CommStabFiller::AllFF, CommStabFiller::Random}},
    {1, 1, {CommStabFiller::All00}},
    {3, 1, {CommStabFiller::AllFF}},
    {5, 1, {CommStabFiller::Random}},
    {4, 2, {CommStabFiller::All00, CommStabFiller::AllFF}},
    {6, 2, {CommStabFiller::All00, CommStabFiller::Random}},
    {8, 2, {CommStabFiller::AllFF, CommStabFiller::Random}},
};

}  // namespace

int CommStabRandom()
{
    // The window's send buttons and the automatic test draw from it.
    static std::mutex mutex;  // guards generator
    // Its values run from 1 to 2147483646, so the cast to int stays positive and so do the
    // remainders taken from it.
    static std::minstd_rand generator;
    std::lock_guard lock(mutex);
    return static_cast<int>(generator());
}

CommStabFrame BuildCommStabFrame(CommStabFiller filler, const TestDeviceBytes& devices)
{
    CommStabFrame frame;
    frame.body[0] = kTestFrameType[0];
    frame.body[1] = kTestFrameType[1];
    std::copy(devices.begin(), devices.end(), frame.body.begin() + 2);
    // A draw of 13 gives 13 % 6 + 5 = 6 filler bytes.
    const int fillerLength = CommStabRandom() % kFillerChoices + kMinFiller;
    frame.body[kFillerAt - 1] = static_cast<unsigned char>(fillerLength);
    for (int i = 0; i < fillerLength; ++i) {
        unsigned char byte = 0x00;
        if (filler == CommStabFiller::AllFF)
            byte = 0xFF;
        else if (filler == CommStabFiller::Random)
            byte = static_cast<unsigned char>(CommStabRandom() % kRandomByteValues);
        frame.body[kFillerAt + i] = byte;
    }
    frame.length = kFillerAt + fillerLength;
    return frame;
}

int AutoTestChoiceSum(bool all00, bool allFF, bool random)
{
    return (all00 ? 1 : 0) + (allFF ? 3 : 0) + (random ? 5 : 0);
}

CommStabFiller PickAutoTestFiller(int choiceSum, int random)
{
    for (const AutoTestChoice& choice : kAutoTestChoices) {
        // The remainder of a negative number is negative in C++, so the count is added and the
        // remainder taken again: -1 with three fillers gives -1, then 2, the last filler.
        if (choice.sum == choiceSum)
            return choice.fillers[(random % choice.count + choice.count) % choice.count];
    }
    // Three boxes give no other sum.
    return CommStabFiller::All00;
}

// " 250ms" gives 250, while "abc" and "-5" give 0, which makes the automatic test send without a
// pause.
int AutoTestIntervalMs(std::string_view text)
{
    if (text.empty())
        return kEmptyIntervalMs;
    size_t at = 0;
    // The cast is needed because isspace and isdigit are undefined for negative char values, such
    // as bytes of Chinese text where char is signed.
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        negative = text[at] == '-';
        ++at;
    }
    long long value = 0;
    // Capping at every digit, not once at the end, keeps value * 10 within long long however many
    // digits follow.
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at)
        value = std::min<long long>(value * 10 + (text[at] - '0'), INT_MAX);
    return negative ? 0 : static_cast<int>(value);
}
