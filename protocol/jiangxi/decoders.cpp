// Display decoders both 江西 variants show alike, or alike but for the
// rows they are given: B0, B2, B5 and the write-file frames C7 and C9.

#include <string>

#include "protocol/fujianshengbiao/replies.h"
#include "protocol/jiangxi/jiangxicommon.h"
#include "protocol/jiangxi/tables.h"
#include "protocol/kit/b5display.h"
#include "protocol/kit/decodetext.h"
#include "protocol/kit/framedispatch.h"

void CJiangXiCommon::DecodeB0(std::string& text, const unsigned char* frame, int length)
{
    CFuJianCommon::DecodeB0(text, frame, length);
    std::string reserved;
    kit::DecodeText(reserved, frame, length).Lines(jiangxi::kB0Reserved);
    text += reserved;
}

void CJiangXiCommon::DecodeB5(std::string& text, const unsigned char* frame, int length, kit::Fields rest)
{
    // A B5 that ends after the write time shows and stores nothing more.
    kit::DecodeB5(text, frame, length, fujianshengbiao::kB5Head, rest, fujianshengbiao::kB5WriteTimeOnlyLength);
}

void CJiangXiCommon::DecodeWriteFile(std::string& text, const unsigned char* frame, int length, unsigned char type,
                                     kit::Fields head)
{
    kit::DecodeHeadAndRest(text, frame, length, type, head, jiangxi::kWriteFileRest, jiangxi::kWriteFileOnlyLength);
}
