#pragma once

#include <mutex>
#include <string>

// Key bytes of the nine air-frame kinds, as DsrcTest.ini gives them: a start
// position (0 is the air frame's first byte), a length and a guide text of
// lower-case hex digits, kept whole.
struct DsrcTestSpec {
    unsigned char MAC_BST_SPos = 0;
    unsigned char MAC_BST_Len = 8;
    std::string MACguide_BST;
    unsigned char MACCt_VST_SPos = 4;
    unsigned char MACCt_VST_Len = 10;
    std::string MACCtGuide_VST;
    unsigned char MACCt_Gsrq_SPos = 4;
    unsigned char MACCt_Gsrq_Len = 12;
    std::string MACCtGuide_Gsrq;
    unsigned char MACCt_Gsrs_SPos = 4;
    unsigned char MACCt_Gsrs_Len = 8;
    std::string MACCtGuide_Gsrs;
    unsigned char MACCt_Tfrq_SPos = 4;
    unsigned char MACCt_Tfrq_Len = 8;
    std::string MACCtGuide_Tfrq;
    unsigned char MACCt_Tfrs_SPos = 4;
    unsigned char MACCt_Tfrs_Len = 8;
    std::string MACCtGuide_Tfrs;
    unsigned char MACCt_Smrq_SPos = 4;
    unsigned char MACCt_Smrq_Len = 8;
    std::string MACCtGuide_Smrq;
    unsigned char MACCt_Smrs_SPos = 4;
    unsigned char MACCt_Smrs_Len = 8;
    std::string MACCtGuide_Smrs;
    unsigned char MACCt_Evrp_SPos = 4;
    unsigned char MACCt_Evrp_Len = 6;
    std::string MACCtGuide_Evrp;

    bool operator==(const DsrcTestSpec&) const = default;
};

// Guards g_dsrcTestSpec: a connect rewrites it on the window thread while
// the air monitor and the report thread read it.
extern std::mutex g_dsrcTestSpecMutex;
extern DsrcTestSpec g_dsrcTestSpec;

// The settings read at a connect.
void StoreDsrcTestSpec(DsrcTestSpec spec);
// A copy taken under the lock, for readers on any thread.
DsrcTestSpec ReadDsrcTestSpec();
