#pragma once

#include <mutex>
#include <string>

#include "protocol/dsrctestspec.h"

namespace engine::settings {

// Expected key bytes of the RSU's B0 to B5 frames, from the installed
// region's CommData.ini. Fields carry their ini key names. Positions count
// from the first start byte of a received frame with both start bytes;
// lengths are byte counts; expected texts are hex digits, two per byte, kept
// whole as the file gives them.
struct CommDataSpec {
    // [B0]
    int FrmLen_B0 = 32;
    unsigned char PsamNum_SPos = 5;
    unsigned char PsamNum_Data = 1;
    unsigned char Psam1SerNo_SPos = 6;
    unsigned char Psam1SerNo_Len = 6;
    std::string Psam1SerNo_Data;
    unsigned char Psam2SerNo_SPos = 12;
    unsigned char Psam2SerNo_Len = 6;
    std::string Psam2SerNo_Data;
    unsigned char AlgoFlag_SPos = 18;
    unsigned char AlgoFlag_Data = 9;
    unsigned char RSUManuID_SPos = 19;
    unsigned char RSUManuID_Len = 2;
    std::string RSUManuID_Data;

    // [B2]
    int FrmLen_B2 = 38;
    unsigned char FrmType_SPos = 3;
    unsigned char FrmType_Data = 178;
    unsigned char RSUStatus_SPos = 8;
    unsigned char RSUStatus_Data = 0;
    unsigned char IssuerId_SPos = 9;
    unsigned char IssuerId_Len = 8;
    std::string IssuerId_Data;
    unsigned char SerialNum_SPos = 17;
    // Key "SerialNum_Len". A capture copies at most its 8-byte slot.
    unsigned char SerialNum_Len = 8;
    std::string SerialNum_Data;
    unsigned char ContractDate_SPos = 25;
    unsigned char ContractDate_Len = 8;
    std::string ContractDate_Data;
    unsigned char OBUStatus_SPos = 33;
    unsigned char OBUStatus_Len = 3;
    std::string OBUStatus_Data;

    // [B3]
    int FrmLen_B3 = 27;
    unsigned char Frm3Type_SPos = 3;
    unsigned char Frm3Type_Data = 179;
    unsigned char RSU3Status_SPos = 8;
    unsigned char RSU3Status_Data = 0;
    unsigned char LicensePlate_SPos = 9;
    unsigned char LicensePlate_Len = 12;
    std::string LicensePlate_Data;
    unsigned char VehicleInfo_SPos = 21;
    unsigned char VehicleInfo_Len = 4;
    std::string VehicleInfo_Data;

    // [B4]
    int FrmLen_B4 = 104;
    unsigned char Frm4Type_SPos = 3;
    unsigned char Frm4Type_Data = 180;
    unsigned char RSU4Status_SPos = 8;
    unsigned char RSU4Status_Data = 0;
    unsigned char ICCCntrtPrvd_SPos = 9;
    unsigned char ICCCntrtPrvd_Len = 8;
    std::string ICCCntrtPrvd_Data;
    unsigned char ICCSt_SPos = 17;
    unsigned char ICCSt_Len = 8;
    std::string ICCSt_Data;
    unsigned char ICCPlate_SPos = 17;
    unsigned char ICCPlate_Len = 8;
    std::string ICCPlate_Data;
    unsigned char ICCLastTrans_SPos = 17;
    unsigned char ICCLastTrans_Len = 5;
    std::string ICCLastTrans_Data;

    // [B5]
    int FrmLen_B5 = 104;
    unsigned char Frm5Type_SPos = 3;
    unsigned char Frm5Type_Data = 181;
    unsigned char RSU5Status_SPos = 8;
    unsigned char RSU5Status_Data = 0;
    unsigned char RSU5TransType_SPos = 8;
    unsigned char RSU5TransType_Data = 0;

    bool operator==(const CommDataSpec&) const = default;
};

// Guards g_commDataSpec: a connect rewrites it on the window thread while
// the trade and report threads read it.
extern std::mutex g_settingsSpecMutex;
extern CommDataSpec g_commDataSpec;

// A copy taken under the lock, for readers on any thread.
CommDataSpec ReadCommDataSpec();

}  // namespace engine::settings
