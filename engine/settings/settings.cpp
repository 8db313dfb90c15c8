/*
 * Loads the ini files into the shared specs, the trade parameters and a few globals. Key tables
 * bind section and key names to struct members, and ReadSpec walks them for CommData.ini and
 * DsrcTest.ini, while Config.ini is read key by key into fixed text fields. LoadConfig sets the
 * order: the two spec files, then Config.ini or the built-in values, and last the conversion of
 * the station texts, which needs them all stored. The region that Config.ini names is selected but
 * not installed, so it does not change the CommData path this load has used.
 */
#include "settings.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/settings/regioninstaller.h"
#include "engine/settings/settingsspec.h"
#include "framelog/logmessage.h"
#include "platform/profile.h"
#include "platform/textcodec.h"
#include "protocol/tradeparams.h"

namespace engine::settings {

// Stays 0 until a load stores either the built-in 1000 or the value from Config.ini.
std::atomic<int> g_nCyclicPeriod{0};
std::atomic<int> g_nTradeInterval{10};

std::mutex g_settingsSpecMutex;
CommDataSpec g_commDataSpec;

CommDataSpec ReadCommDataSpec()
{
    std::lock_guard lock(g_settingsSpecMutex);
    // The result is copied before the lock is released, strings included, so the caller can go on
    // using it while a later load replaces the original.
    return g_commDataSpec;
}

namespace {

// One key of a settings section. A key missing from the file leaves the
// field at its default (the struct's initialiser); a present number that is
// not a number reads 0, stored in a byte as its low 8 bits.
template <typename Spec>
struct Key {
    const char* section;
    const char* key;
    // The helpers below set just one of these three pointers, and ReadSpec picks the conversion by
    // which one is set.
    unsigned char Spec::*byteField = nullptr;
    int Spec::*intField = nullptr;
    std::string Spec::*textField = nullptr;
};

// Each helper fixes the member's type, so binding a key to a field of another type fails to
// compile instead of being converted wrongly at run time.
template <typename Spec>
constexpr Key<Spec> Byte(const char* section, const char* key, unsigned char Spec::*field)
{
    return {section, key, field, nullptr, nullptr};
}

template <typename Spec>
constexpr Key<Spec> Int(const char* section, const char* key, int Spec::*field)
{
    return {section, key, nullptr, field, nullptr};
}

template <typename Spec>
constexpr Key<Spec> Text(const char* section, const char* key, std::string Spec::*field)
{
    return {section, key, nullptr, nullptr, field};
}

using C = CommDataSpec;
// ReadSpec deduces the length of the table, so a further key needs only a field in the struct and
// a row here. A field without a row keeps its default whatever the file says.
const Key<C> kCommDataKeys[] = {
    Int<C>("B0", "FrmLen_B0", &C::FrmLen_B0),
    Byte<C>("B0", "PsamNum_SPos", &C::PsamNum_SPos),
    Byte<C>("B0", "PsamNum_Data", &C::PsamNum_Data),
    Byte<C>("B0", "Psam1SerNo_SPos", &C::Psam1SerNo_SPos),
    Byte<C>("B0", "Psam1SerNo_Len", &C::Psam1SerNo_Len),
    Text<C>("B0", "Psam1SerNo_Data", &C::Psam1SerNo_Data),
    Byte<C>("B0", "Psam2SerNo_SPos", &C::Psam2SerNo_SPos),
    Byte<C>("B0", "Psam2SerNo_Len", &C::Psam2SerNo_Len),
    Text<C>("B0", "Psam2SerNo_Data", &C::Psam2SerNo_Data),
    Byte<C>("B0", "AlgoFlag_SPos", &C::AlgoFlag_SPos),
    Byte<C>("B0", "AlgoFlag_Data", &C::AlgoFlag_Data),
    Byte<C>("B0", "RSUManuID_SPos", &C::RSUManuID_SPos),
    Byte<C>("B0", "RSUManuID_Len", &C::RSUManuID_Len),
    Text<C>("B0", "RSUManuID_Data", &C::RSUManuID_Data),

    Int<C>("B2", "FrmLen_B2", &C::FrmLen_B2),
    Byte<C>("B2", "FrmType_SPos", &C::FrmType_SPos),
    Byte<C>("B2", "FrmType_Data", &C::FrmType_Data),
    Byte<C>("B2", "RSUStatus_SPos", &C::RSUStatus_SPos),
    Byte<C>("B2", "RSUStatus_Data", &C::RSUStatus_Data),
    Byte<C>("B2", "IssuerId_SPos", &C::IssuerId_SPos),
    Byte<C>("B2", "IssuerId_Len", &C::IssuerId_Len),
    Text<C>("B2", "IssuerId_Data", &C::IssuerId_Data),
    Byte<C>("B2", "SerialNum_SPos", &C::SerialNum_SPos),
    Byte<C>("B2", "SerialNum_Len", &C::SerialNum_Len),
    Text<C>("B2", "SerialNum_Data", &C::SerialNum_Data),
    Byte<C>("B2", "ContractDate_SPos", &C::ContractDate_SPos),
    Byte<C>("B2", "ContractDate_Len", &C::ContractDate_Len),
    Text<C>("B2", "ContractDate_Data", &C::ContractDate_Data),
    Byte<C>("B2", "OBUStatus_SPos", &C::OBUStatus_SPos),
    Byte<C>("B2", "OBUStatus_Len", &C::OBUStatus_Len),
    Text<C>("B2", "OBUStatus_Data", &C::OBUStatus_Data),

    Int<C>("B3", "FrmLen_B3", &C::FrmLen_B3),
    Byte<C>("B3", "Frm3Type_SPos", &C::Frm3Type_SPos),
    Byte<C>("B3", "Frm3Type_Data", &C::Frm3Type_Data),
    Byte<C>("B3", "RSU3Status_SPos", &C::RSU3Status_SPos),
    Byte<C>("B3", "RSU3Status_Data", &C::RSU3Status_Data),
    Byte<C>("B3", "LicensePlate_SPos", &C::LicensePlate_SPos),
    Byte<C>("B3", "LicensePlate_Len", &C::LicensePlate_Len),
    Text<C>("B3", "LicensePlate_Data", &C::LicensePlate_Data),
    Byte<C>("B3", "VehicleInfo_SPos", &C::VehicleInfo_SPos),
    Byte<C>("B3", "VehicleInfo_Len", &C::VehicleInfo_Len),
    Text<C>("B3", "VehicleInfo_Data", &C::VehicleInfo_Data),

    Int<C>("B4", "FrmLen_B4", &C::FrmLen_B4),
    Byte<C>("B4", "Frm4Type_SPos", &C::Frm4Type_SPos),
    Byte<C>("B4", "Frm4Type_Data", &C::Frm4Type_Data),
    Byte<C>("B4", "RSU4Status_SPos", &C::RSU4Status_SPos),
    Byte<C>("B4", "RSU4Status_Data", &C::RSU4Status_Data),
    Byte<C>("B4", "ICCCntrtPrvd_SPos", &C::ICCCntrtPrvd_SPos),
    Byte<C>("B4", "ICCCntrtPrvd_Len", &C::ICCCntrtPrvd_Len),
    Text<C>("B4", "ICCCntrtPrvd_Data", &C::ICCCntrtPrvd_Data),
    Byte<C>("B4", "ICCSt_SPos", &C::ICCSt_SPos),
    Byte<C>("B4", "ICCSt_Len", &C::ICCSt_Len),
    Text<C>("B4", "ICCSt_Data", &C::ICCSt_Data),
    Byte<C>("B4", "ICCPlate_SPos", &C::ICCPlate_SPos),
    Byte<C>("B4", "ICCPlate_Len", &C::ICCPlate_Len),
    Text<C>("B4", "ICCPlate_Data", &C::ICCPlate_Data),
    Byte<C>("B4", "ICCLastTrans_SPos", &C::ICCLastTrans_SPos),
    Byte<C>("B4", "ICCLastTrans_Len", &C::ICCLastTrans_Len),
    Text<C>("B4", "ICCLastTrans_Data", &C::ICCLastTrans_Data),

    Int<C>("B5", "FrmLen_B5", &C::FrmLen_B5),
    Byte<C>("B5", "Frm5Type_SPos", &C::Frm5Type_SPos),
    Byte<C>("B5", "Frm5Type_Data", &C::Frm5Type_Data),
    Byte<C>("B5", "RSU5Status_SPos", &C::RSU5Status_SPos),
    Byte<C>("B5", "RSU5Status_Data", &C::RSU5Status_Data),
    Byte<C>("B5", "RSU5TransType_SPos", &C::RSU5TransType_SPos),
    Byte<C>("B5", "RSU5TransType_Data", &C::RSU5TransType_Data),
};

using D = DsrcTestSpec;
// Every section gives a position, a length and a guide text. The key names are written out because
// they do not follow from the section name: BST uses MACguide_BST, the others MACCtGuide_ with a
// short suffix.
const Key<D> kDsrcTestKeys[] = {
    Byte<D>("BST", "MAC_BST_SPos", &D::MAC_BST_SPos),
    Byte<D>("BST", "MAC_BST_Len", &D::MAC_BST_Len),
    Text<D>("BST", "MACguide_BST", &D::MACguide_BST),
    Byte<D>("VST", "MACCt_VST_SPos", &D::MACCt_VST_SPos),
    Byte<D>("VST", "MACCt_VST_Len", &D::MACCt_VST_Len),
    Text<D>("VST", "MACCtGuide_VST", &D::MACCtGuide_VST),
    Byte<D>("Getsecure_rq", "MACCt_Gsrq_SPos", &D::MACCt_Gsrq_SPos),
    Byte<D>("Getsecure_rq", "MACCt_Gsrq_Len", &D::MACCt_Gsrq_Len),
    Text<D>("Getsecure_rq", "MACCtGuide_Gsrq", &D::MACCtGuide_Gsrq),
    Byte<D>("Getsecure_rs", "MACCt_Gsrs_SPos", &D::MACCt_Gsrs_SPos),
    Byte<D>("Getsecure_rs", "MACCt_Gsrs_Len", &D::MACCt_Gsrs_Len),
    Text<D>("Getsecure_rs", "MACCtGuide_Gsrs", &D::MACCtGuide_Gsrs),
    Byte<D>("TransferChannel_rq", "MACCt_Tfrq_SPos", &D::MACCt_Tfrq_SPos),
    Byte<D>("TransferChannel_rq", "MACCt_Tfrq_Len", &D::MACCt_Tfrq_Len),
    Text<D>("TransferChannel_rq", "MACCtGuide_Tfrq", &D::MACCtGuide_Tfrq),
    Byte<D>("TransferChannel_rs", "MACCt_Tfrs_SPos", &D::MACCt_Tfrs_SPos),
    Byte<D>("TransferChannel_rs", "MACCt_Tfrs_Len", &D::MACCt_Tfrs_Len),
    Text<D>("TransferChannel_rs", "MACCtGuide_Tfrs", &D::MACCtGuide_Tfrs),
    Byte<D>("SetMMI_rq", "MACCt_Smrq_SPos", &D::MACCt_Smrq_SPos),
    Byte<D>("SetMMI_rq", "MACCt_Smrq_Len", &D::MACCt_Smrq_Len),
    Text<D>("SetMMI_rq", "MACCtGuide_Smrq", &D::MACCtGuide_Smrq),
    Byte<D>("SetMMI_rs", "MACCt_Smrs_SPos", &D::MACCt_Smrs_SPos),
    Byte<D>("SetMMI_rs", "MACCt_Smrs_Len", &D::MACCt_Smrs_Len),
    Text<D>("SetMMI_rs", "MACCtGuide_Smrs", &D::MACCtGuide_Smrs),
    Byte<D>("Event_report", "MACCt_Evrp_SPos", &D::MACCt_Evrp_SPos),
    Byte<D>("Event_report", "MACCt_Evrp_Len", &D::MACCt_Evrp_Len),
    Text<D>("Event_report", "MACCtGuide_Evrp", &D::MACCtGuide_Evrp),
};

// Fills a new Spec from the file at path. Since it starts from the struct's defaults and not from
// the spec in use, a key that has gone from the file returns to its default on the next load
// instead of keeping the earlier value.
template <typename Spec, size_t N>
Spec ReadSpec(const std::string& path, const Key<Spec> (&keys)[N])
{
    Spec spec{};
    const platform::Profile profile = platform::Profile::Load(path);
    for (const Key<Spec>& key : keys) {
        const std::optional<std::string> value = profile.Find(key.section, key.key);
        if (!value)
            continue;
        // The same number can end differently by field type: "260" stays 260 in an int field but
        // becomes 4 in a byte field.
        if (key.textField)
            spec.*key.textField = *value;
        else if (key.intField)
            spec.*key.intField = platform::LeadingInt(*value);
        else
            spec.*key.byteField = static_cast<unsigned char>(platform::LeadingInt(*value) & 0xFF);
    }
    return spec;
}

// A Config.ini value as the profile reader hands it to a buffer of width
// characters (terminating zero included): a missing key reads empty.
std::string ReadText(const platform::Profile& profile, const char* section, const char* key, size_t width)
{
    const std::optional<std::string> value = profile.Find(section, key);
    // Callers cannot tell a missing key from an empty value, and no default applies here, unlike
    // in ReadSpec.
    if (!value)
        return {};
    // The width counts the terminating zero, so a width of 20 sets a limit of 19.
    return std::string(platform::CutToWidth(*value, width - 1));
}

// Stores text with its terminating zero in a fixed field, zeroing the rest.
// A text that does not fit is cut at a character boundary: such a value is
// invalid for every field anyway.
template <typename Char, size_t N>
void StoreText(Char (&field)[N], std::string_view text)
{
    // The last byte of the field is reserved for the terminating zero.
    size_t length = std::min(text.size(), N - 1);
    // A byte of the form 10xxxxxx continues a UTF-8 character, so the cut moves back to where that
    // character starts. With N = 5 and two 3-byte characters, length begins at 4, text[4] is a
    // continuation byte and text[3] a first byte, so 3 bytes are kept. When the whole text fits,
    // length equals text.size() and the loop must not read text[length].
    while (length > 0 && length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        --length;
    // Clearing the whole field supplies the terminating zero and removes the rest of a longer
    // earlier value, including bytes that ConvertStationInfo left there.
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), length);
}

// Views a field's text up to its first zero, or all N bytes if there is none. The view points into
// the field, so it must be used or copied before the field changes or its lock is released.
template <typename Char, size_t N>
std::string_view FieldText(const Char (&field)[N])
{
    const char* text = reinterpret_cast<const char*>(field);
    return std::string_view(text, strnlen(text, N));
}

// Wraps instead of limiting: 256 gives 0 and -1 gives 255.
unsigned char LowByte(int value)
{
    return static_cast<unsigned char>(value & 0xFF);
}

// Stands in for Config.ini when it does not exist. The area sign, the card-check texts,
// g_nTradeInterval and g_bReadTimeFlag are not touched and keep their current values.
void ApplyBuiltInConfig()
{
    std::lock_guard lock(g_tradeParamsMutex);
    TradeParams& p = g_tradeParams;
    StoreText(p.blackList, "0000000000000003");
    StoreText(p.greyList, "0000000000000001");
    // The ten station values from here to shift are stored as text, not as bytes, because
    // ConvertStationInfo runs on them just as it does on values from the file.
    StoreText(p.cpuDivFactor, "11 22 33 44 55 66 77 88");
    StoreText(p.obuDivFactor, "B1 B1 BE A9 B1 B1 BE A9");
    StoreText(p.networkNo, "11 01");
    StoreText(p.tradeSequence, "00 00 00 00");
    StoreText(p.laneNo, "4");
    StoreText(p.amount, "00 00 00 01");
    StoreText(p.stationNo, "00 01");
    StoreText(p.markStation, "11 22 33 44 55 66 77 88 99");
    StoreText(p.staffNo, "01 02 03");
    StoreText(p.shift, "88");
    p.wrfileFlag = 0;
    p.refileFlag = 0;
    p.recordNum = 5;
    p.intervalBst = 10;
    g_nCyclicPeriod = 1000;
}

// Reads Config.ini into g_tradeParams and the settings globals; returns the
// region name of "area_sign".
std::string ReadConfigFile()
{
    const platform::Profile ini = platform::Profile::Load(kConfigIniPath);
    // Declared outside the locked block so that the name outlives the lock and can be returned.
    std::string areaSign;
    {
        std::lock_guard lock(g_tradeParamsMutex);
        TradeParams& p = g_tradeParams;
        // Nothing fills the card-check texts; a present Config.ini empties them.
        StoreText(p.cardCheckNetworkId, "");
        StoreText(p.cardCheckGreyPlate, "");
        StoreText(p.blackList, ReadText(ini, "TRANS", "black_list", 20));
        StoreText(p.greyList, ReadText(ini, "TRANS", "gray_list", 20));
        StoreText(p.areaSign, ReadText(ini, "AREA", "area_sign", sizeof p.areaSign));
        // Read back from the field, so the region is looked up by the text as stored, after any
        // cut to the field's size. It is copied into a string while the lock is still held.
        areaSign = std::string(FieldText(p.areaSign));

        // For these four numbers a missing key gives 0, not the built-in value: without
        // "recordnum" the field becomes 0, not 5. Larger values keep their low byte, so 300
        // becomes 44.
        p.wrfileFlag = LowByte(platform::LeadingInt(ReadText(ini, "ABNORMAL", "wrfileflag", 20)));
        p.refileFlag = LowByte(platform::LeadingInt(ReadText(ini, "REFLAG", "refileflag", 20)));
        p.recordNum = LowByte(platform::LeadingInt(ReadText(ini, "REFLAG", "recordnum", 20)));
        p.intervalBst = LowByte(platform::LeadingInt(ReadText(ini, "TRANS", "interval_bst", 20)));

        // Hex pairs with spaces need the wider limit of 40: eight bytes take 23 characters and the
        // nine of sign_num take 26, more than the 19 that a width of 20 leaves.
        StoreText(p.cpuDivFactor, ReadText(ini, "stationinfo", "CardDivFactor", 40));
        StoreText(p.obuDivFactor, ReadText(ini, "stationinfo", "OBUDivFactor", 40));
        StoreText(p.networkNo, ReadText(ini, "stationinfo", "net_num", 20));
        StoreText(p.tradeSequence, ReadText(ini, "stationinfo", "serial_num", 20));
        StoreText(p.laneNo, ReadText(ini, "stationinfo", "channel_num", 20));
        StoreText(p.amount, ReadText(ini, "stationinfo", "cost_money", 20));
        StoreText(p.stationNo, ReadText(ini, "stationinfo", "station_num", 20));
        StoreText(p.markStation, ReadText(ini, "stationinfo", "sign_num", 40));
        StoreText(p.staffNo, ReadText(ini, "stationinfo", "staff_num", 20));
        StoreText(p.shift, ReadText(ini, "stationinfo", "class_num", 20));
    }
    // The period and the interval are atomics and need no lock; they are stored as full ints, not
    // as a low byte. A Config.ini without "sleep_time" sets the interval to 0, not to its initial
    // 10.
    g_nCyclicPeriod = platform::LeadingInt(ReadText(ini, "TRANS", "openlight_time", 20));
    g_nTradeInterval = platform::LeadingInt(ReadText(ini, "TRANS", "sleep_time", 20));
    g_bReadTimeFlag = platform::LeadingInt(ReadText(ini, "TRANS", "read_timeflag", 20));
    return areaSign;
}

}  // namespace

int LoadConfig(OptionsModel& options)
{
    // Uses the path that an earlier InstallRegion left in the options, so the region must be
    // installed before this call. The file is read before the lock is taken, and the finished spec
    // is then moved in, so readers see either the old spec or the new one, never a partly filled
    // one.
    CommDataSpec commData = ReadSpec(options.m_strCommDataPath, kCommDataKeys);
    {
        std::lock_guard lock(g_settingsSpecMutex);
        g_commDataSpec = std::move(commData);
    }
    StoreDsrcTestSpec(ReadSpec(kDsrcTestIniPath, kDsrcTestKeys));

    // With an error code, exists does not throw; if the check itself fails it returns false, and
    // the built-in values are used.
    std::error_code error;
    if (!std::filesystem::exists(kConfigIniPath, error)) {
        ApplyBuiltInConfig();
        // This path leaves the region selection as it was, since there is no area_sign to follow.
        return ConvertStationInfo();
    }
    const std::string areaSign = ReadConfigFile();
    // Runs after ReadConfigFile has released g_tradeParamsMutex. It changes only the shown text
    // and the selection; InstalledVariant still returns what the last InstallRegion resolved.
    SelectRegionByName(options, areaSign);
    // A result of -1 undoes nothing: the specs, the globals and the region selection from this
    // load stay in place.
    return ConvertStationInfo();
}

}  // namespace engine::settings
