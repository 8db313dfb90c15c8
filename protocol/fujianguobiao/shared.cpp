// The functions this variant shares with 福建省标, under this unit's names.

#include "protocol/fujianguobiao/fujianguobiaoprotocol.h"

using Unit = CFuJianGuoBiaoProtocol;
using Common = CFuJianCommon;

// The builders pass their arguments on unchanged, so the bytes and length written are settled in
// CFuJianCommon, and a change there reaches both variants.
void Unit::BuildC0(TradeParams* params, unsigned char* out, int* length) { Common::BuildC0(params, out, length); }
void Unit::BuildC1(unsigned char* c1Fields, unsigned char* out, int* length) { Common::BuildC1(c1Fields, out, length); }
void Unit::BuildC2(unsigned char* c2Fields, unsigned char* out, int* length) { Common::BuildC2(c2Fields, out, length); }
void Unit::BuildAntennaOn(unsigned char* out, int* length) { Common::BuildAntennaOn(out, length); }
void Unit::BuildAntennaOff(unsigned char* out, int* length) { Common::BuildAntennaOff(out, length); }

// The expected length comes back untouched, so the caller compares it with the received one just
// as for this variant's own parsers.
int Unit::ParseB2(B2Record* record, const unsigned char* frame, int length)
{
    return Common::ParseB2(record, frame, length);
}

int Unit::IsEntryTransaction(const B4Record* b4, const TradeParams* params)
{
    return Common::IsEntryTransaction(b4, params);
}
int Unit::OnB0(unsigned char* buffer, int* length) { return Common::OnB0(buffer, length); }
// Unlike OnB0, this step also hands on next, which the shared step receives as the caller's own
// pointer.
int Unit::OnB5(unsigned char* buffer, int* length, int* next) { return Common::OnB5(buffer, length, next); }

// DecodeFrame reaches this and the C0, C1 and C2 decoders below by their names in this class, so
// its switch need not know which are shared.
void Unit::DecodeB0(std::string& text, const unsigned char* frame, int length)
{
    Common::DecodeB0(text, frame, length);
}

void Unit::DecodeC0(std::string& text, const unsigned char* frame, int length)
{
    Common::DecodeC0(text, frame, length);
}

void Unit::DecodeC1(std::string& text, const unsigned char* frame, int length)
{
    Common::DecodeC1(text, frame, length);
}

void Unit::DecodeC2(std::string& text, const unsigned char* frame, int length)
{
    Common::DecodeC2(text, frame, length);
}
