/*
 * Gives the family's shared working records their storage, zeroed before any code runs, so a
 * position no frame has filled yet reads 00.
 */
#include "records.h"

unsigned char g_byF0Fields[kF0FieldsSize] = {};
unsigned char g_byE0Record[kE0RecordSize] = {};
unsigned char g_byF1Fields[kF1FieldsSize] = {};
unsigned char g_byE1Record[kE1RecordSize] = {};
unsigned char g_byF2Fields[kF2FieldsSize] = {};
unsigned char g_byE2Record[kE2RecordSize] = {};
unsigned char g_byE8Record[kE8RecordSize] = {};
unsigned char g_byF9Templates[kF9TemplatesSize] = {};
unsigned char g_byE9Record[kE9RecordSize] = {};
unsigned char g_byF3Fields[kF3FieldsSize] = {};
