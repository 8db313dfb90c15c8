#pragma once

#include <string>

// Display decoders of the location frame BB and the scan-zone frame BC,
// shared by every C/B variant. Offsets follow the frame's own start bytes
// (FF FF, or one FF), so a frame logged under a one-start-byte variant shows
// the same fields. The text is replaced.
void DecodeBB(std::string& text, const unsigned char* frame, int length);
void DecodeBC(std::string& text, const unsigned char* frame, int length);
