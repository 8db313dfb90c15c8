#pragma once

#include "protocol/henan/henanprotocol.h"

// 浙江 (region item 21) brings only an init builder and an E0 parser of the
// transparent-channel family; it trades with the C/B family's thread and
// the lane slots earlier installers left. Frames with two start bytes.
class CZheJiangProtocol {
public:
    // The F0 body with type byte 12. 9 bytes.
    static void BuildInit(unsigned char* f0Fields, unsigned char* out, int* length);
    // 河南's E0: 23.
    static constexpr auto ParseE0 = &CHeNanProtocol::ParseE0;
};
