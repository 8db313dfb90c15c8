#pragma once

#include <cstddef>

// Working records of the transparent-channel (F/E) family, shared by the
// handshake, the family's trade thread and the variant units. They are
// touched by one thread at a time: the family's thread, or the window thread
// while no such thread runs (the starts and joins order the two). Positions
// are byte indices; multi-byte numbers are big-endian as in the frames.

// 0..3 Unix time of the last init frame; 6 power level; 7 always 00.
inline constexpr size_t kF0FieldsSize = 8;
inline constexpr size_t kF0PowerLevel = 6;
extern unsigned char g_byF0Fields[kF0FieldsSize];

// 0 status of the last E0; 1..16 RSU information.
inline constexpr size_t kE0RecordSize = 17;
extern unsigned char g_byE0Record[kE0RecordSize];

// 8..11 beacon identifier of the poll (08 00 00 00 after every handshake).
inline constexpr size_t kF1FieldsSize = 12;
inline constexpr size_t kF1BeaconId = 8;
extern unsigned char g_byF1Fields[kF1FieldsSize];

// 0 status of the last E1; 1..4 OBU MAC address; 5..12, 13..20, 21..28 and
// 29..36 the four 8-byte pieces of OBU and card data.
inline constexpr size_t kE1RecordSize = 37;
inline constexpr size_t kE1ObuMac = 1;
extern unsigned char g_byE1Record[kE1RecordSize];

// 0..3 OBU MAC address of the trade under way; from 4 the step templates.
inline constexpr size_t kF2FieldsSize = 160;
inline constexpr size_t kF2ObuMac = 0;
extern unsigned char g_byF2Fields[kF2FieldsSize];

// 0 result byte of the last E2; 55..56 card offline trade sequence; 57..60
// card random number; 61..92 step 22's 32-byte block; 93..96 MAC2.
inline constexpr size_t kE2RecordSize = 97;
extern unsigned char g_byE2Record[kE2RecordSize];

// 0 status of the last E8; 1..6 the six bytes it carries.
inline constexpr size_t kE8RecordSize = 7;
extern unsigned char g_byE8Record[kE8RecordSize];

// The PSAM command templates by step, and at 31..37 the BcdDateTime of the
// last step-94 frame.
inline constexpr size_t kF9TemplatesSize = 66;
extern unsigned char g_byF9Templates[kF9TemplatesSize];

// 0 status of the last E9; 1..2 SW1 SW2; 3..10 PSAM random number; 11..14
// PSAM trade sequence; 15..18 MAC1; 19..41 and 43..50 step 95's answer;
// 35..42 step 97's answer.
inline constexpr size_t kE9RecordSize = 51;
extern unsigned char g_byE9Record[kE9RecordSize];

// The release template.
inline constexpr size_t kF3FieldsSize = 6;
extern unsigned char g_byF3Fields[kF3FieldsSize];
