/*
 * Defines the shared slot table, constant-initialised to null slots before any dynamic initialiser
 * runs.
 */
#include "regionprotocol.h"

CRegionProtocol g_regionProtocol;
