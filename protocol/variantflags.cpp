/*
 * Each value is atomic alone: a reader between two stores sees old and new mixed.
 */
#include "variantflags.h"

std::atomic<int> g_nExceptionFrame{-1};
std::atomic<int> g_nRecordReadFrame{-1};
std::atomic<int> g_bB7IsHeartbeat{0};
std::atomic<unsigned char> g_bExceptionVariant{0};
std::atomic<unsigned char> g_bSkipAfterB6{0};
std::atomic<unsigned char> g_bB5WriteTime{0};
std::atomic<int> g_nRegionIndex{0};
