/*
 * Splits the B4 display by card type, so that only CPU cards need the caller's rows.
 */
#include "b4display.h"

#include "protocol/kit/national/replies.h"

namespace kit {

bool ShowB4Head(DecodeText& out)
{
    out.Heading(0xB4).Lines(national::kReplyHead);
    if (out.At(national::kB4CardType) == 0x00)
        return true;
    out.Lines(national::kB4SerialOnly);
    return false;
}

}  // namespace kit
