/*
 * Defines the shared TAC inputs, zero until stored, and their lock.
 */
#include "tradetacrecord.h"

std::mutex g_tradeTacMutex;
TradeTacRecord g_tradeTacRecord;
