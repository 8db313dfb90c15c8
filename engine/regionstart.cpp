#include "regionstart.h"

#include <cstdlib>
#include <utility>

#include "engine/benchsession.h"
#include "engine/regioninstaller.h"
#include "engine/settings.h"
#include "engine/tradecontrol.h"
#include "engine/tradestate.h"
#include "engine/transparentchannel.h"
#include "engine/transparentcontrol.h"
#include "link/linkfacade.h"
#include "link/seriallink.h"
#include "platform/message.h"
#include "protocol/registry/variantregistry.h"
#include "protocol/variantflags.h"

namespace {

// Touched on the window thread only.
RegionStartHooks g_hooks;

// Without hooks of its own a connect of the trade link restarts the trade
// thread; a connect of the listen port leaves the running one alone.
bool TradeLinkConnect()
{
    return g_nPortChoice != rsulink::ListenPort;
}

void StopThreadOfEarlierConnect()
{
    if (g_hooks.stopTradeThread)
        g_hooks.stopTradeThread();
    else if (TradeLinkConnect())
        StopTradeThread();
}

void StartFamilyTradeThread()
{
    if (g_hooks.startTradeThread)
        g_hooks.startTradeThread();
    else if (TradeLinkConnect())
        StartTradeThread();
}

void StartTransparentFamily()
{
    if (g_hooks.startTransparentChannel)
        g_hooks.startTransparentChannel();
    else if (TradeLinkConnect())
        StartTransparentChannel();
}

void EndProgram()
{
    if (g_hooks.endProgram)
        g_hooks.endProgram();
    else
        std::exit(0);
}

}  // namespace

void SetRegionStartHooks(RegionStartHooks hooks)
{
    g_hooks = std::move(hooks);
}

void ApplyRegionAndStart(OptionsModel& options)
{
    StopThreadOfEarlierConnect();

    options.TakeChecksIntoMembers();
    g_nTradeTotal = 0;
    g_nTradeSuccess = 0;
    g_bSingleByteStx = 0;

    const int item = options.regionSelection;
    InstallRegion(options, item);
    g_nRegionIndex = item;

    if (LoadConfig(options) < 0) {
        platform::ShowMessage("配置文件中站点信息有误，请核对内容");
        EndProgram();
        return;
    }

    g_byTradeState = kTradeStateIdle;
    StoreF0PowerLevel(static_cast<unsigned char>(options.powerLevelIndex));

    const VariantDescriptor* variant = FindVariant(item);
    if (variant && variant->family == Family::TransparentChannel) {
        StartTransparentFamily();
    } else {
        StartFamilyTradeThread();
    }

    // Config.ini's "area_sign" may have moved the list while the settings
    // were read; the installed item is shown again.
    options.SelectRegionItem(item);
}
