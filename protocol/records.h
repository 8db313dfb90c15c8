#pragma once

#include <cstddef>

// Reply records of the C/B frame family. The Parse slots fill them from the
// RSU's frames and the trade engine reads them. They are never cleared as a
// whole: a parser overwrites only the positions it parses. Positions are byte
// indices; multi-byte numbers are big-endian as in the frame.

struct B2Record {  // OBU information
    static constexpr size_t kSize = 48;
    enum : size_t {
        obuId = 1,            // 4
        status = 5,           // 00 normal, 80 heartbeat, other an error
        issuerId = 6,         // 8, 发行商代码
        contractType = 14,    // 协约类型
        contractVersion = 15, // 协约版本
        contractSerial = 16,  // 8, 合同序列号 (application serial in some variants)
        startDate = 24,       // 4, BCD yyyymmdd
        expiryDate = 28,      // 4, BCD yyyymmdd
        boundCardNo = 32,     // 10, 绑定IC卡卡号
        deviceType = 42,      // 设备类型
        obuStatus = 43,       // 2, OBU状态
        obuType = 45,         // OBU类型
    };
    unsigned char bytes[kSize] = {};
};

struct B3Record {  // vehicle information
    static constexpr size_t kSize = 44;
    enum : size_t {
        obuId = 1,
        status = 5,
        plate = 6,         // 12, GBK text as sent
        plateColour = 18,  // 2
        vehicleClass = 20, // 车辆类型
        userType = 21,     // 车辆用户类型
        engineNo = 22,     // 16, 车辆发动机号
    };
    unsigned char bytes[kSize] = {};
};

struct B4Record {  // card information
    static constexpr size_t kSize = 212;
    enum : size_t {
        obuId = 1,
        status = 5,
        cardType = 6,          // a value other than 00 gets no reply
        physicalCardType = 7,
        tradeType = 8,         // 00, or 10 for a composite-application trade
        balance = 9,           // 4, fen
        physicalCardNo = 13,   // 4
        file0015 = 17,         // 43, card issue file
        issuerIdentifier = 17, // 8, 发卡方标识
        cardType0015 = 25,     // 16 stored-value, 17 credit
        cardVersion = 26,
        cardNetworkNo = 27,    // 2
        cardInternalNo = 29,   // 8
        cardStartDate = 37,    // 4
        cardExpiryDate = 41,   // 4, BCD yyyymmdd
        cardPlate = 45,        // 12
        cardUserType = 57,
        cardFci = 58,          // 2
        file0019 = 133,        // up to 43, pass-station file
        // plain form: a PassStationInfo at 133
        plainEntryTime = 138,
        plainVehicleClass = 142,
        plainState = 143,
        // headed form: AA 29 00, then a PassStationInfo at 136
        headedEntryTime = 141,
        headedVehicleClass = 145,
        headedState = 146,
        markStationInfo = 177, // 9, variants whose B4 carries it
        issuerCopy = 203,      // 8
    };
    static constexpr size_t kFile0015Size = 43;
    unsigned char bytes[kSize] = {};
};

struct B5Record {  // transaction result
    static constexpr size_t kSize = 44;
    enum : size_t {
        obuId = 1,
        status = 5,
        writeTime = 6,        // 4, 写系统时间
        psamTerminalNo = 10,  // 6
        tradeTime = 16,       // 7, BcdDateTime
        tradeType = 23,
        tac = 24,             // 4
        cardTradeSerial = 28, // 2
        psamTradeSerial = 30, // 4
        balanceAfter = 34,    // 4, fen
        keyVersion = 38,
        algorithmId = 39,
    };
    unsigned char bytes[kSize] = {};
};

struct B6Record {  // composite OBU and card information
    static constexpr size_t kSize = 568;
    enum : size_t {
        obuId = 97,             // 4
        status = 116,           // non-zero stops the trade
        file000A = 117,         // 83
        balance = 201,          // 4
        file0015 = 205,         // 50
        plate = 233,            // 12
        file0019 = 255,         // 64, headed form
        vehicleClass = 267,
        tradeType = 337,
        obuKind = 338,          // 0 two-piece, 1 single-piece, 2 CPC
        vehicleFile = 339,      // 59
        provinceDiscount = 399, // 64
    };
    unsigned char bytes[kSize] = {};
};

struct B7Record {  // transaction records or heartbeat
    static constexpr size_t kSize = 264;
    static constexpr size_t kRecordSize = 23;
    static constexpr size_t kMaxRecords = 11;
    enum : size_t {
        obuId = 1,
        status = 5,
        recordCount = 6,  // the frame's count byte
        records = 7,      // recordCount records of kRecordSize bytes
    };
    unsigned char bytes[kSize] = {};
};

struct B8Record {
    static constexpr size_t kSize = 8;
    enum : size_t {
        obuId = 0,
        status = 4,  // 00 ends the trade successfully
    };
    unsigned char bytes[kSize] = {};
};

struct B9Record {
    static constexpr size_t kSize = 8;
    enum : size_t {
        obuId = 0,
        status = 4,
        offlineTradeSerial = 5,  // 2
    };
    unsigned char bytes[kSize] = {};
};

// Written by the trade thread's parsers only, read by the trade thread and
// the checks it runs.
extern B2Record g_b2Record;
extern B3Record g_b3Record;
extern B4Record g_b4Record;
extern B5Record g_b5Record;
extern B6Record g_b6Record;
extern B7Record g_b7Record;
extern B8Record g_b8Record;
extern B9Record g_b9Record;

// Working records: a builder lays out its fields here, then copies them into
// the frame body.
extern unsigned char g_byC1Fields[16];   // OBUID 0-3, OBU division factor 4-11
extern unsigned char g_byC2Fields[8];    // OBUID 0-3, stop type 4 (never written: 00)
extern unsigned char g_byC3Fields[112];
extern unsigned char g_byC6Fields[128];
extern unsigned char g_byC7Fields[72];
extern unsigned char g_byC8Fields[152];
extern unsigned char g_byC9Fields[192];
extern unsigned char g_byCAFields[92];

namespace C3Pos {
inline constexpr size_t obuId = 0, divisionFactor = 4, tradeSequence = 12, tradeTime = 16, passStation = 23;
}
namespace C6Pos {
// The amount at 16-19 is where the TAC check and the TAC sample read it, in
// every variant.
inline constexpr size_t obuId = 0, divisionFactor = 4, tradeSequence = 12, amount = 16, tradeTime = 20,
                        passStation = 27;
}
namespace C7Pos {
inline constexpr size_t obuId = 0, tradeTime = 16, passStation = 23, recordCount = 70, writeFileParam = 71;
}

// The 36-byte pass-station body written into the card's file 0019.
struct PassStationInfo {
    static constexpr size_t kSize = 36;
    enum : size_t {
        network = 0,       // 2, 入口收费路网号
        station = 2,       // 2, 入口收费站号
        lane = 4,          // 入口收费车道号
        entryTime = 5,     // 4, seconds since 1970
        vehicleClass = 9,  // 车型
        state = 10,        // 流通状态: the lane mode
        markStation = 11,  // 9, 标识站
        staff = 20,        // 3, 收费员工号
        shift = 23,        // 入口班次
        plate = 24,        // 12, 车牌号码
    };
};

// The second pass-station layout, with the entry PSAM.
struct PassStationInfoPsam {
    static constexpr size_t kSize = 36;
    enum : size_t {
        network = 0,        // 2
        station = 2,        // 3
        lane = 5,           // 1
        entryTime = 6,      // 4
        vehicleClass = 10,
        state = 11,
        entryPsamNo = 12,   // 6
        entrySequence = 18, // 1
        staff = 19,         // 4
        shift = 23,
        plate = 24,         // 12
    };
};
