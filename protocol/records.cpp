/*
 * Defines the one shared instance of each reply record and builder work area.
 */
#include "records.h"

B2Record g_b2Record;
B3Record g_b3Record;
B4Record g_b4Record;
B5Record g_b5Record;
B6Record g_b6Record;
B7Record g_b7Record;
B8Record g_b8Record;
B9Record g_b9Record;

// Static storage starts these arrays zeroed; their sizes must match the extern declarations.
unsigned char g_byC1Fields[16];
unsigned char g_byC2Fields[8];
unsigned char g_byC3Fields[112];
unsigned char g_byC6Fields[128];
unsigned char g_byC7Fields[72];
unsigned char g_byC8Fields[152];
unsigned char g_byC9Fields[192];
unsigned char g_byCAFields[92];
