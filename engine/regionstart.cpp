#include "regionstart.h"

#include <cstdlib>
#include <utility>

#include "engine/regioninstaller.h"
#include "engine/settings.h"
#include "engine/tradestate.h"
#include "link/linkfacade.h"
#include "platform/message.h"
#include "protocol/registry/variantregistry.h"
#include "protocol/variantflags.h"

namespace {

// Touched on the window thread only.
RegionStartHooks g_hooks;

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
    if (g_hooks.stopTradeThread)
        g_hooks.stopTradeThread();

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
    if (g_hooks.storeF0PowerLevel)
        g_hooks.storeF0PowerLevel(static_cast<unsigned char>(options.powerLevelIndex));

    const VariantDescriptor* variant = FindVariant(item);
    if (variant && variant->family == Family::TransparentChannel) {
        const int result = g_hooks.initTransparentChannel ? g_hooks.initTransparentChannel() : -1;
        if (result == 0 && g_hooks.startTransparentTradeThread)
            g_hooks.startTransparentTradeThread();
    } else if (g_hooks.startTradeThread) {
        g_hooks.startTradeThread();
    }

    // Config.ini's "area_sign" may have moved the list while the settings
    // were read; the installed item is shown again.
    options.SelectRegionItem(item);
}
