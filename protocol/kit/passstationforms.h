#pragma once

#include "protocol/kit/fieldcopy.h"
#include "protocol/records.h"

namespace kit {

// The forms in which a B4 brings the card's pass-station file (0019), each
// with the whole-frame length it makes.
struct PassStationForms {
    Reply plain;    // a CPU card, ordinary trade: the 36-byte body
    Reply headed;   // a CPU card, composite trade (10): the body after its three-byte head
    Reply cut;      // card type 01: the body cut short
    Reply none;     // any other card: no pass-station file
};

// The form of the card files the parser has just copied into the record.
inline const Reply& PassStationFormOf(const PassStationForms& forms, const B4Record& record)
{
    const unsigned char cardType = record.bytes[B4Record::cardType];
    const unsigned char tradeType = record.bytes[B4Record::tradeType];
    if (cardType == 0x00 && tradeType == 0x00)
        return forms.plain;
    if (cardType == 0x00 && tradeType == 0x10)
        return forms.headed;
    if (cardType == 0x01)
        return forms.cut;
    return forms.none;
}

}  // namespace kit
