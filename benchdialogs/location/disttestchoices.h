#pragma once

#include <string>

// The interference test items of dialog 142, as its OK reads them.
struct DistTestChoices {
    bool commLimit = false;  // 1178 "通讯极限测试"
    bool netOnOff = false;   // 1179 "网口通断测试", disabled
    std::string count;       // edit 1180, initialisations
    std::string interval;    // edit 1182, ms after each
};

// Stores the choices into g_perfTestConfig: the three enable flags first,
// then the count and the interval, each only once it proves to be 1 to
// 65535. At the first refused one shows "请输入正确有效的测试次数" and gives
// false (what was stored stays).
bool StoreDistTestChoices(const DistTestChoices& choices);
