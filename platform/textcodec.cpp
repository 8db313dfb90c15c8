/*
 * Brings bytes of unknown encoding to UTF-8, and measures or cuts UTF-8 by display columns. ToUtf8
 * lets IsValidUtf8 decide: bytes that pass are copied unchanged, the rest go through iconv.
 * DisplayWidth and CutToWidth step by CharLength, which judges by the lead byte alone, so they
 * expect text that is already UTF-8.
 */
#include "textcodec.h"

#include <cerrno>
#include <iconv.h>

namespace platform {

bool IsValidUtf8(std::string_view bytes)
{
    size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        size_t extra;
        unsigned min;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            min = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            min = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            min = 0x10000;
        } else {
            return false;
        }
        // Equality is already too short: a three-byte lead at index 5 needs indices 6 and 7, which
        // a size of 7 lacks.
        if (i + extra >= bytes.size())
            return false;
        // The mask leaves the lead's payload bits, 0x0F for two further bytes: E4 BD A0 gives 4,
        // then 0x13D, then 0x4F60.
        unsigned code = lead & (0x3F >> extra);
        for (size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Refuses overlong forms (C0 80 would decode to 0, below 0x80), surrogates and codes past
        // U+10FFFF.
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

std::string ToUtf8(std::string_view bytes)
{
    if (IsValidUtf8(bytes))
        return std::string(bytes);

    // GB18030 is a superset of GBK, so every GBK file converts.
    iconv_t cd = iconv_open("UTF-8", "GB18030");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::string(bytes);

    std::string out;
    std::string in(bytes);
    char* inPtr = in.data();
    size_t inLeft = in.size();
    char buffer[4096];
    // E2BIG only means the buffer is full; its content is already in out, so the next round
    // continues with the remaining input.
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        const size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        out.append(buffer, sizeof buffer - outLeft);
        if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
            // An invalid or cut-off sequence: mark it and go on after it.
            out.push_back('?');
            // iconv leaves inPtr at the sequence it rejected, so stepping one byte guarantees that
            // the loop ends.
            ++inPtr;
            --inLeft;
        }
    }
    iconv_close(cd);
    return out;
}

}  // namespace platform

namespace platform {
namespace {

size_t CharLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    // Never 0, so loops that advance by this length cannot stall on a stray continuation byte.
    return 1;
}

}  // namespace

size_t DisplayWidth(std::string_view utf8)
{
    size_t width = 0;
    for (size_t i = 0; i < utf8.size(); i += CharLength(static_cast<unsigned char>(utf8[i])))
        width += static_cast<unsigned char>(utf8[i]) < 0x80 ? 1 : 2;
    return width;
}

std::string_view CutToWidth(std::string_view utf8, size_t width)
{
    size_t used = 0;
    size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const size_t w = lead < 0x80 ? 1 : 2;
        const size_t len = CharLength(lead);
        // With width 3, a second two-column character would make 4, so only the first is kept.
        if (used + w > width || i + len > utf8.size())
            break;
        used += w;
        i += len;
    }
    return utf8.substr(0, i);
}

}  // namespace platform
