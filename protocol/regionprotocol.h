#pragma once

#include "protocol/records.h"
#include "protocol/tradeparams.h"

// The table of protocol operations that a region installer fills with one
// variant's functions. Slots 0-10 serve the F/E family, 11-34 the C/B family.
// A slot that no installer has filled is null and must not be called; an
// installer overwrites only the slots it names.
//
// Builders write a frame body, starting with the type byte, into out (1024
// bytes) and its length into *length. Parsers take a received frame in
// serial form with its received length and return the frame length their
// layout expects, which the caller compares with the received length.
struct CRegionProtocol {
    // F/E family
    void (*BuildInit)(unsigned char* f0Fields, unsigned char* out, int* length) = nullptr;                 // 0
    int (*ParseE0)(unsigned char* e0Record, const unsigned char* frame, int length) = nullptr;             // 1
    void (*BuildF1)(unsigned char* f1Fields, unsigned char* out, int* length) = nullptr;                   // 2
    int (*ParseE1)(unsigned char* e1Record, const unsigned char* frame, int length) = nullptr;             // 3
    void (*BuildF8)(unsigned char* out, int* length) = nullptr;                                            // 4
    int (*ParseE8)(unsigned char* e8Record, const unsigned char* frame, int length) = nullptr;             // 5
    void (*BuildF9)(unsigned char* f9Templates, int step, unsigned char* out, int* length) = nullptr;      // 6
    int (*ParseE9)(unsigned char* e9Record, int step, const unsigned char* frame, int length) = nullptr;   // 7
    void (*BuildF2)(unsigned char* f2Fields, int step, unsigned char* out, int* length) = nullptr;         // 8
    int (*ParseE2)(unsigned char* e2Record, int step, const unsigned char* frame, int length) = nullptr;   // 9
    void (*BuildF3)(unsigned char* f3Fields, unsigned char* out, int* length) = nullptr;                   // 10

    // C/B family
    int (*ParseB2)(B2Record* record, const unsigned char* frame, int length) = nullptr;                    // 11
    int (*ParseB3)(B3Record* record, const unsigned char* frame, int length) = nullptr;                    // 12
    int (*ParseB4)(B4Record* record, const unsigned char* frame, int length) = nullptr;                    // 13
    int (*ParseB5)(B5Record* record, const unsigned char* frame, int length) = nullptr;                    // 14
    int (*ParseB5Alt)(B5Record* record, const unsigned char* frame, int length) = nullptr;                 // 15
    int (*ParseB6)(B6Record* record, const unsigned char* frame, int length) = nullptr;                    // 16
    int (*ParseB7)(B7Record* record, const unsigned char* frame, int length) = nullptr;                    // 17
    int (*ParseB8)(B8Record* record, const unsigned char* frame, int length) = nullptr;                    // 18
    int (*ParseB9)(B9Record* record, const unsigned char* frame, int length) = nullptr;                    // 19
    void (*BuildC0)(TradeParams* params, unsigned char* out, int* length) = nullptr;                       // 20
    void (*BuildC1)(unsigned char* c1Fields, unsigned char* out, int* length) = nullptr;                   // 21
    void (*BuildC2)(unsigned char* c2Fields, unsigned char* out, int* length) = nullptr;                   // 22
    void (*BuildC3)(unsigned char* c3Fields, const B4Record* b4, unsigned char* out, int* length) = nullptr; // 23
    void (*BuildC6)(unsigned char* c6Fields, const B4Record* b4, unsigned char* out, int* length) = nullptr; // 24
    void (*BuildAfterB6)(unsigned char* c6Fields, const B6Record* b6, unsigned char* out, int* length) = nullptr; // 25
    // Not 0: answer the B4 with C3 (entry); 0: with C6.
    int (*IsEntryTransaction)(const B4Record* b4, const TradeParams* params) = nullptr;                   // 26
    // Gets the received B0 in buffer (1024 bytes); negative: no reply,
    // otherwise the buffer holds the reply body of *length bytes.
    int (*OnB0)(unsigned char* buffer, int* length) = nullptr;                                            // 27
    // Gets the received B5, leaves the reply body in buffer, which the caller
    // sends; *next 1 ends the trade, 2 returns to idle, else waits. A step
    // (28, 31, 32) that builds no reply sets *length to 0: nothing is sent.
    int (*OnB5)(unsigned char* buffer, int* length, int* next) = nullptr;                                 // 28
    void* reserved29 = nullptr;                                                                           // 29
    // Sends the chosen exception frame itself; negative fails the trade.
    int (*OnB4Exception)(unsigned char* buffer, int length) = nullptr;                                    // 30
    int (*OnB5Exception)(unsigned char* buffer, int* length, int* next) = nullptr;                        // 31
    int (*OnB5ReadRecord)(unsigned char* buffer, int* length, int* next) = nullptr;                       // 32
    void (*BuildAntennaOn)(unsigned char* out, int* length) = nullptr;                                    // 33
    void (*BuildAntennaOff)(unsigned char* out, int* length) = nullptr;                                   // 34
};

// Written by the installers on the window thread while no trade thread runs.
extern CRegionProtocol g_regionProtocol;
