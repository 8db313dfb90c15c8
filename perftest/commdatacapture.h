#pragma once

#include "protocol/commdatakeys.h"
#include "perftest/samplering.h"
#include "perftest/samplestores.h"

namespace perftest {

// The captures of the two protocol-data tests: key bytes of the lane frames
// (positions from the region's CommData.ini) and of the air frames
// (positions from DsrcTest.ini). A field's slot has a fixed width; a capture
// copies at most that width and leaves the rest of the slot as it was.

// One entry per captured frame: the received length (low byte, as one byte)
// and the key fields.
struct CommDataB0Entry {
    unsigned char length = 0;
    unsigned char psamNum = 0;
    unsigned char psam1SerNo[6] = {};
    unsigned char psam2SerNo[6] = {};
    unsigned char algoFlag = 0;
    unsigned char rsuManuId[2] = {};
};

struct CommDataB2Entry {
    unsigned char length = 0;
    unsigned char frmType = 0;
    unsigned char rsuStatus = 0;
    unsigned char issuerId[8] = {};
    unsigned char serialNum[8] = {};
    unsigned char contractDate[8] = {};
    unsigned char obuStatus[3] = {};
};

struct CommDataB3Entry {
    unsigned char length = 0;
    unsigned char frmType = 0;
    unsigned char rsuStatus = 0;
    unsigned char licensePlate[12] = {};
    unsigned char vehicleInfo[4] = {};
};

struct CommDataB4Entry {
    unsigned char length = 0;
    unsigned char frmType = 0;
    unsigned char rsuStatus = 0;
    unsigned char iccCntrtPrvd[8] = {};
    unsigned char iccSt[8] = {};
    unsigned char iccPlate[12] = {};
    unsigned char iccLastTrans[5] = {};  // captured only while 武汉 is installed
};

struct CommDataB5Entry {
    unsigned char length = 0;
    unsigned char frmType = 0;
    unsigned char rsuStatus = 0;
    unsigned char transType = 0;
};

// Five independent rings with their own indices; one done flag and one
// header flag for the whole test (kFlagCommData).
struct CommDataSamples {
    SampleRing<CommDataB0Entry, kCaptureRingCapacity> b0;
    SampleRing<CommDataB2Entry, kCaptureRingCapacity> b2;
    SampleRing<CommDataB3Entry, kCaptureRingCapacity> b3;
    SampleRing<CommDataB4Entry, kCaptureRingCapacity> b4;
    SampleRing<CommDataB5Entry, kCaptureRingCapacity> b5;
};

extern CommDataSamples g_commDataSamples;

// The nine air-frame kinds of one RSU-OBU transaction, in the order of the
// air-data test's lines.
enum DsrcKind : int {
    kDsrcBst,
    kDsrcVst,
    kDsrcGetSecureRq,
    kDsrcGetSecureRs,
    kDsrcTransferChannelRq,
    kDsrcTransferChannelRs,
    kDsrcSetMmiRq,
    kDsrcSetMmiRs,
    kDsrcEventReport,
    kDsrcKindCount,
};

// Slot widths: the default length of each kind's key.
inline constexpr int kDsrcSlotWidth[kDsrcKindCount] = {8, 10, 12, 8, 8, 8, 8, 8, 6};
inline constexpr int kDsrcMaxSlotWidth = 12;

// One air transaction: the key bytes of each kind. The nine kinds share the
// ring's one write index and one read index (kFlagDsrcData).
struct DsrcEntry {
    unsigned char keys[kDsrcKindCount][kDsrcMaxSlotWidth] = {};
};

extern SampleRing<DsrcEntry, kCaptureRingCapacity> g_dsrcSamples;

// Writers. Frames come as received (bytes and received length); a key past
// the received length reads 0.

// Trade thread, on a B0 that is no boot report, before the variant's B0 step:
// no count, no signal.
bool StoreCommDataB0(const unsigned char* frame, int length, const CommDataB0Keys& keys);
// Trade thread, on each B2, B3, B4 and B5 right after logging it and before
// its Parse slot: counts one, sets the done flag at the target and signals
// "CommDTest" (after B4 also "LisenceBand", the plate-binding test's only
// feed). The B4 last-transaction field is taken only while the installed
// region is 武汉.
bool TakeCommDataB2(const unsigned char* frame, int length, const CommDataB2Keys& keys);
bool TakeCommDataB3(const unsigned char* frame, int length, const CommDataB3Keys& keys);
bool TakeCommDataB4(const unsigned char* frame, int length, const CommDataB4Keys& keys);
bool TakeCommDataB5(const unsigned char* frame, int length, const CommDataB5Keys& keys);

// Air monitor, window thread: the key bytes of a BST, VST, GetSecure,
// TransferChannel or SetMMI frame into the entry at the common write index,
// no count, no signal; a later frame of the same kind overwrites the slot.
bool StoreDsrcKeyBytes(DsrcKind kind, const unsigned char* airFrame, int length, KeyField key);
// Air monitor, on a downlink Event_report: taken only when a VST was seen
// since the last one taken; counts one air transaction, closes the entry,
// sets the done flag at the target, signals "DsrcDTest", clears g_bVstSeen.
bool TakeDsrcEventReport(const unsigned char* airFrame, int length, KeyField key);

}  // namespace perftest
