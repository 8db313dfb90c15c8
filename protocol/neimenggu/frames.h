#pragma once

#include "protocol/kit/field.h"
#include "protocol/kit/national/frames.h"
#include "protocol/kit/tableedit.h"

// How 内蒙古 shows the C0 the bench sends; 陕西 shows its C0 alike.

namespace neimenggu {

// The national C0 head up to the channel, its labels ending in ASCII
// colons. A last body byte after the channel is not shown.
inline constexpr auto kC0 = [] {
    auto rows = kit::Head<6>(kit::national::kC0Head);
    const char* const labels[] = {"距离当前的秒数:", "当前日期时间:", "车道模式:",
                                  "最小重读时间:",   "功率级数:",     "信道号:"};
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i].label = labels[i];
    return rows;
}();

}  // namespace neimenggu
