/*
 * Copies configured key bytes out of lane and air frames into sample rings while the test
 * concerned still wants samples. B2 to B5 frames each make an entry in their own ring but advance
 * one common counter; B0 frames are stored without being counted. An air transaction is gathered
 * piece by piece in one entry, which the Event_report completes and counts. g_bVstSeen ties these
 * steps together: a report is refused until it is set, and a taken report clears it.
 */
#include "commdatacapture.h"

#include <algorithm>

#include "perftest/samplerule.h"
#include "platform/frameview.h"
#include "protocol/variantflags.h"

namespace perftest {

CommDataSamples g_commDataSamples;
SampleRing<DsrcEntry, kCaptureRingCapacity> g_dsrcSamples;

namespace {

// The region-list item of 武汉, the one region whose B4 capture includes the
// card's last transaction.
constexpr int kRegionWuHan = 13;

// A negative position reads 0; the test must precede the cast, which would turn -1 into a huge
// index.
unsigned char ByteAt(const FrameView& frame, int position)
{
    return position < 0 ? 0 : frame[static_cast<size_t>(position)];
}

// Copies the key's length, at most the slot's width, into the slot; the rest
// of the slot keeps what it held.
template <size_t Width>
void CopyKey(unsigned char (&slot)[Width], const FrameView& frame, KeyField key)
{
    if (key.nPos < 0 || key.nLen <= 0)
        return;
    // For the 8-byte issuerId, a key of 10 bytes copies 8, and a key of 5 copies 5 and leaves the
    // last 3 bytes of the slot alone.
    const size_t count = static_cast<size_t>(key.nLen) < Width ? static_cast<size_t>(key.nLen) : Width;
    frame.CopyTo(slot, Width, 0, static_cast<size_t>(key.nPos), count);
}

// Keeps the low byte only: a length of 300 is recorded as 44, and a negative one as 0.
unsigned char LengthByte(int length)
{
    return static_cast<unsigned char>(length < 0 ? 0 : length);
}

// The callers share nCommDataTaken, so a target of 10 may be met by any mix, such as 3 B2, 3 B3, 2
// B4 and 2 B5 frames. The default kTestEventCount stands for no extra event.
template <typename Store>
bool TakeCommData(Store&& store, TestEvent extraEvent = kTestEventCount)
{
    PerfTestConfig& config = g_perfTestConfig;
    const bool taken = TakeCountedSample(kTestCommData, config.nCommDataTaken, config.nTestCount.load(),
                                         kFlagCommData, kEventCommDTest, store);
    if (taken && extraEvent != kTestEventCount)
        SignalTestEvent(extraEvent);
    return taken;
}

}  // namespace

bool StoreCommDataB0(const unsigned char* frame, int length, const CommDataB0Keys& keys)
{
    PerfTestConfig& config = g_perfTestConfig;
    // Checks the counter that B2 to B5 advance but leaves it unchanged, so B0 frames alone never
    // bring the test to its target.
    if (!SampleDue(kTestCommData, config.nCommDataTaken, config.nTestCount.load()))
        return false;
    const FrameView view(frame, length);
    g_commDataSamples.b0.StoreWith([&](CommDataB0Entry& entry) {
        entry.length = LengthByte(length);
        entry.psamNum = ByteAt(view, keys.psamNumPos);
        CopyKey(entry.psam1SerNo, view, keys.psam1SerNo);
        CopyKey(entry.psam2SerNo, view, keys.psam2SerNo);
        entry.algoFlag = ByteAt(view, keys.algoFlagPos);
        CopyKey(entry.rsuManuId, view, keys.rsuManuId);
    });
    return true;
}

bool TakeCommDataB2(const unsigned char* frame, int length, const CommDataB2Keys& keys)
{
    const FrameView view(frame, length);
    return TakeCommData([&] {
        g_commDataSamples.b2.StoreWith([&](CommDataB2Entry& entry) {
            entry.length = LengthByte(length);
            entry.frmType = ByteAt(view, keys.frmTypePos);
            entry.rsuStatus = ByteAt(view, keys.rsuStatusPos);
            CopyKey(entry.issuerId, view, keys.issuerId);
            CopyKey(entry.serialNum, view, keys.serialNum);
            CopyKey(entry.contractDate, view, keys.contractDate);
            CopyKey(entry.obuStatus, view, keys.obuStatus);
        });
    });
}

bool TakeCommDataB3(const unsigned char* frame, int length, const CommDataB3Keys& keys)
{
    const FrameView view(frame, length);
    return TakeCommData([&] {
        g_commDataSamples.b3.StoreWith([&](CommDataB3Entry& entry) {
            entry.length = LengthByte(length);
            entry.frmType = ByteAt(view, keys.frmTypePos);
            entry.rsuStatus = ByteAt(view, keys.rsuStatusPos);
            CopyKey(entry.licensePlate, view, keys.licensePlate);
            CopyKey(entry.vehicleInfo, view, keys.vehicleInfo);
        });
    });
}

bool TakeCommDataB4(const unsigned char* frame, int length, const CommDataB4Keys& keys)
{
    const FrameView view(frame, length);
    const bool withLastTrans = g_nRegionIndex.load() == kRegionWuHan;
    return TakeCommData(
        [&] {
            g_commDataSamples.b4.StoreWith([&](CommDataB4Entry& entry) {
                entry.length = LengthByte(length);
                entry.frmType = ByteAt(view, keys.frmTypePos);
                entry.rsuStatus = ByteAt(view, keys.rsuStatusPos);
                CopyKey(entry.iccCntrtPrvd, view, keys.iccCntrtPrvd);
                CopyKey(entry.iccSt, view, keys.iccSt);
                CopyKey(entry.iccPlate, view, keys.iccPlate);
                // For other regions the field is not written at all, which is not the same as
                // being set to zero.
                if (withLastTrans)
                    CopyKey(entry.iccLastTrans, view, keys.iccLastTrans);
            });
        },
        kEventLisenceBand);
}

bool TakeCommDataB5(const unsigned char* frame, int length, const CommDataB5Keys& keys)
{
    const FrameView view(frame, length);
    return TakeCommData([&] {
        g_commDataSamples.b5.StoreWith([&](CommDataB5Entry& entry) {
            entry.length = LengthByte(length);
            entry.frmType = ByteAt(view, keys.frmTypePos);
            entry.rsuStatus = ByteAt(view, keys.rsuStatusPos);
            entry.transType = ByteAt(view, keys.transTypePos);
        });
    });
}

bool StoreDsrcKeyBytes(DsrcKind kind, const unsigned char* airFrame, int length, KeyField key)
{
    PerfTestConfig& config = g_perfTestConfig;
    // The range test protects the later uses of kind as an index into kDsrcSlotWidth and the
    // entry's keys; kDsrcKindCount itself is already one past the end.
    if (kind < 0 || kind >= kDsrcKindCount || !SampleDue(kTestDsrcData, config.nDsrcTaken, config.nTestCount.load()))
        return false;
    const FrameView view(airFrame, length);
    // Every row of keys is 12 bytes wide, so CopyKey's own limit is too loose for most kinds: a
    // 12-byte key for a BST is cut to its 8 here.
    const KeyField slotKey{key.nPos, std::min(key.nLen, kDsrcSlotWidth[kind])};
    // The write index stays where it is, so the following frames of the same transaction land in
    // this entry too.
    g_dsrcSamples.FillAtWriteIndex([&](DsrcEntry& entry) { CopyKey(entry.keys[kind], view, slotKey); });
    return true;
}

bool TakeDsrcEventReport(const unsigned char* airFrame, int length, KeyField key)
{
    // Without a VST since the last report taken, there is no transaction to close, and counting
    // this one would add a sample lacking its VST key.
    if (!g_bVstSeen.load())
        return false;
    PerfTestConfig& config = g_perfTestConfig;
    const FrameView view(airFrame, length);
    const KeyField slotKey{key.nPos, std::min(key.nLen, kDsrcSlotWidth[kDsrcEventReport])};
    const bool taken =
        TakeCountedSample(kTestDsrcData, config.nDsrcTaken, config.nTestCount.load(), kFlagDsrcData, kEventDsrcDTest,
                          [&] {
                              // Unlike FillAtWriteIndex, this finishes the entry: the report's key
                              // joins those already gathered there, and the next transaction
                              // starts in another entry.
                              g_dsrcSamples.StoreWith(
                                  [&](DsrcEntry& entry) { CopyKey(entry.keys[kDsrcEventReport], view, slotKey); });
                          });
    // Cleared only after a successful take, so a second report needs a new VST, while a refused
    // one leaves the flag as it was.
    if (taken)
        g_bVstSeen.store(0);
    return taken;
}

}  // namespace perftest
