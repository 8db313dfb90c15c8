#pragma once

// Conversions between the operator's hexadecimal texts and bytes, and
// decimal date parts to BCD. Frame builders of every variant, the settings
// reader and the decoders rely on their exact edge behaviour.

// The decimal digits of value read as hexadecimal digits: 23 gives 0x23,
// 2026 gives 0x2026. Meant for 0 to 9999.
int IntToBcd(int value);

// Converts a text of two-digit hexadecimal values with one separator between
// them ("37 37 A0") in place; *length goes in as the text length and comes
// out as the number of bytes. A text of one character leaves its digit value
// in the first byte and a length of 0. At most 2048 bytes result.
void HexTextToBytes(char* text, int* length);

// Reads the two characters at text as one hexadecimal value into *out; a
// digit followed by a non-digit gives the first digit alone. Returns out.
unsigned char* HexPairToByte(unsigned char* out, const char* text);

// 1 when every third character (2, 5, 8 ...) is a blank and the rest are hex
// digits or blanks. A bad separator shows "输入格式不对，请重新输入！".
int IsSpacedHex(const char* text, int length);

// Removes the blanks at the start of a 1024-byte buffer holding length bytes
// of text and zeroes the rest of the buffer.
void TrimLeadingSpaces(char* buffer, int length);

// 0 when text holds exactly count blank-separated hex values, each written to
// out as its low 8 bits; -1 otherwise, with out untouched.
int SplitBySpace(unsigned char* out, const char* text, int count);
