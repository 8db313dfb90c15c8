#include "functestopeners.h"

#include "platform/message.h"

// These three tests are not in the bench yet; the operator is told so.

void RunCommStabTest(QWidget* /*parent*/)
{
    platform::ShowMessage("接口稳定性测试尚未提供");
}

void RunLocationTest(QWidget* /*parent*/)
{
    platform::ShowMessage("定位稳定性测试尚未提供");
}

void RunDistTestItem(QWidget* /*parent*/)
{
    platform::ShowMessage("干扰测试尚未提供");
}
