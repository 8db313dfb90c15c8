/*
 * Unpacks a VST air frame into a fixed-position record and turns that record into a text listing.
 * ParseVst walks the frame from front to back through a FieldReader, and the option and presence
 * bytes already stored decide which fields come next. DecodeVstText repeats those tests on the
 * record alone, so it needs a parsed record. Both also read the global g_nBstSysInfoLen, which has
 * to hold the same value for both calls, or listing and record disagree about RemoveNumber and
 * DefaultNumber.
 */
#include "bstvst.h"

#include <algorithm>

#include "airmon/airtext.h"
#include "airmon/headertests.h"

namespace airmon {

namespace {

// Reads the VST's fields one after the other; a field that is absent takes
// no frame bytes.
class FieldReader {
public:
    // Frame and record are held by reference and must outlive the reader. Each take writes
    // straight into the caller's record, so ParseVst can test a field as soon as it is taken.
    FieldReader(const FrameView& frame, VstRecord& record) : frame_(frame), record_(record) {}

    void Take(size_t recordPos, size_t count = 1)
    {
        frame_.CopyTo(record_.data(), record_.size(), recordPos, position_, count);
        position_ += count;
    }
    // Takes count bytes off the frame but keeps at most room of them.
    void TakeInto(size_t recordPos, size_t count, size_t room)
    {
        frame_.CopyTo(record_.data(), record_.size(), recordPos, position_, std::min(count, room));
        position_ += count;
    }
    size_t Position() const { return position_; }

private:
    const FrameView& frame_;
    VstRecord& record_;
    size_t position_ = 0;
};

// The DefaultNumber bytes a system-information length S brings, as many as
// the record holds.
size_t DefaultNumberCount(int sysInfoLen)
{
    // RemoveNumber uses up the 27th byte, so a length of 30 gives 3 DefaultNumber bytes, if the
    // record has room. Lengths of 27 or less give 0 before the cast, which would turn a negative
    // difference into a huge count.
    return sysInfoLen > 27 ? std::min(static_cast<size_t>(sysInfoLen - 27), kVstDefaultNumberRoom) : 0;
}

std::string IccTypeText(unsigned char status)
{
    // Bits 6 to 4 hold the type; the mask drops bit 7, which DecodeVstText prints as Iccpresent. A
    // status of 0x90 shifts to 9, masks to 1 and gives "—接M1卡".
    switch ((status >> 4) & 0x07) {
    case 0: return "—接CPU卡";
    case 1: return "—接M1卡";
    case 2: return "—非接CPU卡";
    case 3: return "—非接M1卡";
    default: return "—未知卡类型";
    }
}

}  // namespace

void ParseVst(const FrameView& frame, VstRecord& record)
{
    // Clearing first matters for the optional fields: when bit 6 of the options byte is clear,
    // kVstPresence is not taken and stays 0, so the container tests below all fail.
    record.fill(0);
    FieldReader read(frame, record);
    read.Take(kVstMacAddress, kMacAddressLength);
    read.Take(kVstMacControl);
    read.Take(kVstLlcControl);
    if (record[kVstMacControl] == 0xE0)
        read.Take(kVstStatus);
    read.Take(kVstSegmentHeader);
    read.Take(kVstFlags);
    read.Take(kVstProfile);
    read.Take(kVstApplicationList);
    read.Take(kVstOptions);
    if (GetBit(record[kVstOptions], 7))
        read.Take(kVstDid);
    if (GetBit(record[kVstOptions], 6))
        read.Take(kVstPresence);
    read.Take(kVstSysInfoFile);
    // One copy brings the whole contract block, so the provider, type, version, serial and date
    // positions that DecodeVstText reads must follow the frame's own layout.
    read.Take(kVstContractProvider, kVstContractLength);
    const int sysInfoLen = g_nBstSysInfoLen;
    // Length 27 takes RemoveNumber and zero DefaultNumber bytes; length 26 or less takes neither,
    // which also keeps sysInfoLen - 27 from being negative when it is cast.
    if (sysInfoLen > 26) {
        read.Take(kVstRemoveNumber);
        // A length past what the record holds still moves the later fields
        // to where the OBU sent them.
        read.TakeInto(kVstDefaultNumberPos, static_cast<size_t>(sysInfoLen - 27), kVstDefaultNumberRoom);
    }
    if (GetBit(record[kVstPresence], 7)) {
        read.Take(kVstRndObeContainer);
        read.Take(kVstRndObe, kVstRndObeLength);
    }
    if (GetBit(record[kVstPresence], 6)) {
        read.Take(kVstPrivateInfoContainer);
        read.Take(kVstPrivateInfo, kVstPrivateInfoLength);
    }
    if (GetBit(record[kVstPresence], 5)) {
        read.Take(kVstIccInfoContainer);
        // The ICCInfo runs up to the fields that close the frame: 16 bytes of
        // reservedInfo1 when present, then MacID, equipment, status and
        // reserved bits.
        const size_t after = GetBit(record[kVstPresence], 4) ? 23 : 7;
        const size_t used = read.Position() + after;
        // With an 80-byte frame, position 50 and no reservedInfo1, used is 57 and count 23; with
        // reservedInfo1 they are 73 and 7. A frame that is too short gives 0 instead of a wrapped
        // unsigned difference.
        const size_t count = frame.size() > used ? frame.size() - used : 0;
        read.TakeInto(kVstIccInfoPos, count, kVstIccInfoRoom);
        // Stores the number of bytes kept, not the number sent, so DecodeVstText lists only what
        // the record has room for.
        record[kVstIccInfoCountPos] = static_cast<unsigned char>(std::min(count, kVstIccInfoRoom));
    }
    if (GetBit(record[kVstPresence], 4)) {
        read.Take(kVstReservedInfoContainer);
        read.Take(kVstReservedInfo, kVstReservedInfoLength);
    }
    // These closing fields are the 7 bytes counted in after above; a field added or resized here
    // needs the same change there, or ICCInfo ends in the wrong place.
    read.Take(kVstObuMacId, kMacAddressLength);
    read.Take(kVstEquipment);
    read.Take(kVstObuStatus);
    read.Take(kVstReservedBits);
}

std::string ContractRegionText(const VstRecord& r)
{
    struct Row {
        unsigned char first, second;
        int third;  // -1: two bytes decide
        const char* text;
    };
    // Names that share their first character are told apart by the first
    // byte of the second one.
    static const Row kRows[] = {
        {0xB1, 0xB1, -1, "(北京)"},   {0xCC, 0xEC, -1, "(天津)"},   {0xC9, 0xBD, 0xCE, "(山西)"},
        {0xBA, 0xD3, 0xB1, "(河北)"}, {0xBA, 0xD3, 0xC4, "(河南)"}, {0xD4, 0xC6, -1, "(云南)"},
        {0xB9, 0xE3, -1, "(广西)"},   {0xC1, 0xC9, -1, "(辽宁)"},   {0xB9, 0xF3, -1, "(贵州)"},
        {0xBD, 0xAD, -1, "(江西)"},   {0xC4, 0xDA, -1, "(内蒙古)"}, {0xC9, 0xC2, -1, "(陕西)"},
        {0xCE, 0xE4, -1, "(武汉)"},   {0xC9, 0xBD, 0xB6, "(山东)"}, {0xCB, 0xC4, -1, "(四川)"},
        {0xBA, 0xFE, 0xC4, "(湖南)"}, {0xB8, 0xA3, -1, "(福建)"},   {0xD6, 0xD8, -1, "(重庆)"},
        {0xD5, 0xE3, -1, "(浙江)"},   {0xC7, 0xE0, -1, "(青海)"},   {0xC4, 0xFE, -1, "(宁夏)"},
        {0xB0, 0xB2, -1, "(安徽)"},   {0xBA, 0xFE, 0xB1, "(湖北)"},
    };
    const unsigned char* provider = &r[kVstContractProvider];
    for (const Row& row : kRows) {
        // Rows with a third byte need all three to match: BA D3 B1 gives "(河北)", BA D3 C4 gives
        // "(河南)", and BA D3 before another byte falls through to "(**)". No two rows accept the
        // same bytes, so their order does not matter.
        if (provider[0] == row.first && provider[1] == row.second && (row.third < 0 || provider[2] == row.third))
            return row.text;
    }
    return "(**)";
}

std::string DecodeVstText(const VstRecord& r)
{
    const int sysInfoLen = g_nBstSysInfoLen;
    AirText t;
    t.Text("帧类型: VST\n");
    t.Text("MAC地址:").HexSpaced(&r[kVstMacAddress], kMacAddressLength).End();
    t.Text("MAC控制域:").Hex(r[kVstMacControl]).End();
    t.Text("LLC控制域:").Hex(r[kVstLlcControl]).End();
    if (r[kVstMacControl] == 0xE0)
        t.Text("状态位:").HexSpaced(r[kVstStatus]).End();
    t.Text("段字头:").Hex(r[kVstSegmentHeader]).End();
    t.End();
    t.Text("VST,标志位:").Bits(r[kVstFlags], 7, 4).End();
    t.Text("Fill,填充位:").Bits(r[kVstFlags], 3, 0).Text("\n\n");
    t.Text("Profile INTEGER(0..127...),RSU支持的配置:").Hex(r[kVstProfile]).End();
    t.Text("Applicationlist:").Hex(r[kVstApplicationList]).End();
    t.End();
    t.Text("Dsrc-DID Optional,did是否显示:").Bits(r[kVstOptions], 7, 7).End();
    t.Text("ApplicationContextMark Optional,parameter是否存在:").Bits(r[kVstOptions], 6, 6).End();
    t.Text("Aid,是否有扩展:").Bits(r[kVstOptions], 5, 0).Text("\n\n");
    if (GetBit(r[kVstOptions], 7))
        t.Text("Did:").Hex(r[kVstDid]).End();
    if (GetBit(r[kVstOptions], 6)) {
        t.End();
        t.Text("rndOBE是否存在:").Bits(r[kVstPresence], 7, 7).End();
        t.Text("privateInfo是否存在:").Bits(r[kVstPresence], 6, 6).End();
        t.Text("gbICCInfo是否存在:").Bits(r[kVstPresence], 5, 5).End();
        t.Text("其他Option indicator:").Bits(r[kVstPresence], 4, 0).Text("\n\n");
    }
    t.Text("SysInfoFile:").Hex(r[kVstSysInfoFile]).End();
    t.Text("ContractProvider:")
        .Text(ContractRegionText(r))
        .HexSpaced(&r[kVstContractProvider], kVstContractProviderLength)
        .End();
    t.Text("ContractType:").Hex(r[kVstContractType]).End();
    t.Text("ContractVersion:").Hex(r[kVstContractVersion]).End();
    t.Text("ContractSerialNumber:").HexSpaced(&r[kVstContractSerial], kVstContractSerialLength).End();
    t.Text("ContractSignedDate:").HexSpaced(&r[kVstContractSigned], kVstContractDateLength).End();
    t.Text("ContractExpiredDate:").HexSpaced(&r[kVstContractExpired], kVstContractDateLength).End();
    if (sysInfoLen > 26)
        t.Text("RemoveNumber:").Hex(r[kVstRemoveNumber]).End();
    if (sysInfoLen > 27)
        t.Text("DefaultNumber:").HexSpaced(&r[kVstDefaultNumberPos], DefaultNumberCount(sysInfoLen)).End();
    if (GetBit(r[kVstPresence], 7)) {
        t.Text("rndOBE容器:").HexSpaced(r[kVstRndObeContainer]).End();
        t.Text("rndOBE容器内容,随机数:").HexSpaced(&r[kVstRndObe], kVstRndObeLength).End();
    }
    if (GetBit(r[kVstPresence], 6)) {
        t.Text("privateInfo容器:").HexSpaced(r[kVstPrivateInfoContainer]).End();
        // The private bytes ParseVst took stay in the record; the listing shows this fixed line in
        // their place.
        t.Text("privateInfo容器内容:有待扩充\n");
    }
    if (GetBit(r[kVstPresence], 5)) {
        t.Text("gbICCInfo容器:").HexSpaced(r[kVstIccInfoContainer]).End();
        // Bounded again here, so a count byte above the room cannot make the listing read past the
        // ICCInfo field.
        const size_t count = std::min<size_t>(r[kVstIccInfoCountPos], kVstIccInfoRoom);
        t.Text("ICCInfo,IC卡预读信息:").HexSpaced(&r[kVstIccInfoPos], count).End();
    }
    if (GetBit(r[kVstPresence], 4)) {
        t.Text("reservedInfo1容器:").HexSpaced(r[kVstReservedInfoContainer]).End();
        t.Text("reservedInfo1容器内容,esam信息:").HexSpaced(&r[kVstReservedInfo], kVstReservedInfoLength).End();
    }
    t.Text("ObuConfiguration MacID:").HexSpaced(&r[kVstObuMacId], kMacAddressLength).End();
    t.End();
    t.Text("EquipmentClass,是否支持IC卡接口:").Bits(r[kVstEquipment], 7, 4).End();
    t.Text("EquipmentVersion,硬件版本:").Bits(r[kVstEquipment], 3, 0).Text("\n\n");
    t.End();
    t.Text("Iccpresent:").Bits(r[kVstObuStatus], 7, 7).End();
    t.Text("IccType:").Bits(r[kVstObuStatus], 6, 4).Text(IccTypeText(r[kVstObuStatus])).End();
    t.Text("Iccstatus:").Bits(r[kVstObuStatus], 3, 3).End();
    t.Text("Locked:").Bits(r[kVstObuStatus], 2, 2).End();
    t.Text("tampered:").Bits(r[kVstObuStatus], 1, 1).End();
    t.Text("Battery:").Bits(r[kVstObuStatus], 0, 0).End();
    t.Text("ReservedBits:").Bits(r[kVstReservedBits], 7, 0).Text("\n\n");
    return t.str();
}

}  // namespace airmon
