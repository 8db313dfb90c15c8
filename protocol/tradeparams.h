#pragma once

#include <mutex>

// The lane and station parameters and the C0 parameters. The station fields
// hold the text read from Config.ini until it is converted; afterwards their
// first bytes hold the converted bytes.
struct TradeParams {
    unsigned char networkNo[20];      // 2 bytes, "net_num"
    unsigned char stationNo[20];      // 2 bytes, "station_num"
    unsigned char laneNo[20];         // 1 byte, "channel_num"
    unsigned char markStation[90];    // 9 bytes, "sign_num"
    unsigned char tradeSequence[90];  // 4 bytes, "serial_num"
    unsigned char cpuDivFactor[90];   // 8 bytes, "CardDivFactor"
    unsigned char obuDivFactor[90];   // 8 bytes, "OBUDivFactor"
    unsigned char amount[20];         // 4 bytes in the order written, "cost_money"
    unsigned char staffNo[20];        // 3 bytes, "staff_num"
    unsigned char shift[20];          // 1 byte, "class_num"
    char blackList[20];               // a card number, "black_list"
    char greyList[20];                // a card number, "gray_list"
    char cardCheckNetworkId[20];
    char cardCheckGreyPlate[20];
    char expirySwitch[20];
    char areaSign[20];                // a region name, "area_sign"

    // The C0 parameters, filled from the clock and the panel before every C0.
    unsigned char unixTime[4];        // big-endian seconds since 1970
    unsigned char dateTime[7];        // BcdDateTime of the same moment
    unsigned char laneMode;           // 3 entry, 4 exit, 6 open, 7 mark, 8 combined
    unsigned char minReread;          // seconds
    unsigned char powerLevel;         // 0-31
    unsigned char channel;            // 0 or 1
    unsigned char tradeMode;

    unsigned char refileFlag;         // "refileflag"
    unsigned char intervalBst;        // "interval_bst"
    unsigned char wrfileFlag;         // "wrfileflag"
    unsigned char recordNum;          // "recordnum"
};

// The window thread (init command, parameter dialog, connect) and the trade
// thread (C0 on a power-on B0, the builders) both touch the record; writers
// of the C0 fields and of the station fields hold this lock.
extern std::mutex g_tradeParamsMutex;
extern TradeParams g_tradeParams;
