#pragma once

// Where the key bytes of the lane frames B0 to B5 stand, as the region's
// CommData.ini gives them. The trade engine reads the settings; the
// performance tests capture the bytes.

// Where a key field stands: a position in the received frame (both start
// bytes counted) or in the air frame (0 = its first byte), and its length.
struct KeyField {
    int nPos = 0;
    int nLen = 0;
};

// A one-byte field uses only its position.
struct CommDataB0Keys {
    int psamNumPos = 0;
    KeyField psam1SerNo;
    KeyField psam2SerNo;
    int algoFlagPos = 0;
    KeyField rsuManuId;
};

struct CommDataB2Keys {
    int frmTypePos = 0;
    int rsuStatusPos = 0;
    KeyField issuerId;
    KeyField serialNum;
    KeyField contractDate;
    KeyField obuStatus;
};

struct CommDataB3Keys {
    int frmTypePos = 0;
    int rsuStatusPos = 0;
    KeyField licensePlate;
    KeyField vehicleInfo;
};

struct CommDataB4Keys {
    int frmTypePos = 0;
    int rsuStatusPos = 0;
    KeyField iccCntrtPrvd;
    KeyField iccSt;
    KeyField iccPlate;
    KeyField iccLastTrans;
};

struct CommDataB5Keys {
    int frmTypePos = 0;
    int rsuStatusPos = 0;
    int transTypePos = 0;
};

struct CommDataKeys {
    CommDataB0Keys b0;
    CommDataB2Keys b2;
    CommDataB3Keys b3;
    CommDataB4Keys b4;
    CommDataB5Keys b5;
};
