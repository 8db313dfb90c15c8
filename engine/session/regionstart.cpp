#include "regionstart.h"

#include <utility>

#include "engine/session/linkstate.h"
#include "engine/settings/regioninstaller.h"
#include "engine/settings/settings.h"
#include "engine/trade/tradecontrol.h"
#include "engine/trade/tradestate.h"
#include "engine/transparentchannel/transparentchannel.h"
#include "engine/transparentchannel/transparentcontrol.h"
#include "framelog/programend.h"
#include "link/linkfacade.h"
#include "link/seriallink.h"
#include "platform/message.h"
#include "protocol/registry/variantdescriptor.h"
#include "protocol/variantflags.h"

namespace engine::session {

using namespace engine::settings;
using namespace engine::trade;
using namespace engine::transparentchannel;

namespace {

// Touched on the window thread only.
RegionStartHooks g_hooks;

// The hook a test set, else the bench's own start or stop of a trade
// thread, which a connect of the listen port leaves out: it keeps the
// running thread and starts none.
void HookOrOwn(const std::function<void()>& hook, void (*own)())
{
    if (hook)
        hook();
    else if (g_nPortChoice != rsulink::ListenPort)
        own();
}

}  // namespace

void SetRegionStartHooks(RegionStartHooks hooks)
{
    g_hooks = std::move(hooks);
}

void ApplyRegionAndStart(OptionsModel& options)
{
    HookOrOwn(g_hooks.stopTradeThread, [] { StopTradeThread(); });

    options.TakeChecksIntoMembers();
    g_nTradeTotal = 0;
    g_nTradeSuccess = 0;
    g_bSingleByteStx = 0;

    const int item = options.regionSelection;
    InstallRegion(options, item);
    g_nRegionIndex = item;

    if (LoadConfig(options) < 0) {
        platform::ShowMessage("配置文件中站点信息有误，请核对内容");
        framelog::EndProgram(0);
        return;
    }

    g_byTradeState = kTradeStateIdle;
    StoreF0PowerLevel(static_cast<unsigned char>(options.powerLevelIndex));

    const VariantDescriptor* variant = InstalledVariant();
    if (variant && variant->family == Family::TransparentChannel) {
        HookOrOwn(g_hooks.startTransparentChannel, [] { StartTransparentChannel(); });
    } else {
        HookOrOwn(g_hooks.startTradeThread, [] { StartTradeThread(); });
    }

    // Config.ini's "area_sign" may have moved the list while the settings
    // were read; the installed item is shown again.
    options.SelectRegionItem(item);
}

}  // namespace engine::session
