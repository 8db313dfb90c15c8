#pragma once

#include <string>

#include "protocol/optionbutton.h"
#include "protocol/regionprotocol.h"

// What the bench knows of one regional variant: how the region list shows
// it, what its installer sets, the protocol-table slots its unit fills and
// the decoder of its logged frames. One descriptor per region-list item, all
// in the variant registry.

namespace transparent {
struct TradeChain;
}

// The trade thread a variant runs on.
enum class Family : unsigned char {
    Lane,                // the C/B frames and the first family's trade thread
    TransparentChannel,  // the F/E handshake at connect and its own trade thread
};

// What an installer does with g_bExceptionVariant.
enum class FlagRule : unsigned char { Clear, Set, Keep };

// Boxes 1050 "异常处理" and 1053 "读交易记录" and the option buttons the
// variant offers, with the button each group starts on.
struct OptionChoices {
    bool exceptionCheck = false;
    bool recordReadCheck = false;
    ButtonSet enabled = 0;
    OptionButton exceptionDefault = kNoOptionButton;   // g_nExceptionFrame stays
    OptionButton recordReadDefault = kNoOptionButton;  // g_nRecordReadFrame stays
};

// The display dispatcher of a variant: replaces the text with the decode of
// a logged frame, or leaves it as it is for a type the variant does not know.
using FrameDecoder = void (*)(std::string& text, const unsigned char* frame, int length);

struct VariantDescriptor {
    int item = -1;                        // index in region list 1025
    const char* text = "";                // the item's text in the list
    const char* areaSign = "";            // the name Config.ini's "area_sign" gives it
    const char* commDataFolder = nullptr; // nullptr: the CommData.ini of the region before stays
    Family family = Family::Lane;
    int startBytes = 2;                   // 1: frames open with one FF (g_bSingleByteStx)
    FlagRule exceptionVariant = FlagRule::Clear;
    bool skipAfterB6 = false;             // g_bSkipAfterB6
    bool b7IsHeartbeat = false;           // g_bB7IsHeartbeat
    bool b5WriteTime = false;             // g_bB5WriteTime: its B5 parsers store the card's write time
    OptionChoices options;
    // The slots the installer writes: every slot that holds a function. The
    // others keep what an earlier installer put there.
    CRegionProtocol unit;
    // nullptr: the frame list shows only a frame's length.
    FrameDecoder decodeFrame = nullptr;
    // F/E family: writes the variant's command templates, the handshake's
    // first step.
    void (*installTemplates)() = nullptr;
    // F/E family: the order of its trade's commands.
    const transparent::TradeChain* tradeChain = nullptr;
};
