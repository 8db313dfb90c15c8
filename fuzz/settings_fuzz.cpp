// The settings loader on any three files: the region's CommData.ini,
// DsrcTest.ini and Config.ini, any of them missing. Config.ini picks the
// region by name and its station texts are checked and converted in place.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/settings/optionsmodel.h"
#include "engine/settings/settings.h"
#include "fuzz/fuzzsupport.h"
#include "protocol/tradeparams.h"

using namespace engine::settings;

namespace {

constexpr const char* kCommDataPath = "CommData.ini";

// The input's parts are cut at form feeds, a byte no settings file needs.
std::string_view NextPart(std::string_view& rest)
{
    const size_t end = rest.find('\f');
    const std::string_view part = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    return part;
}

void PutOrRemove(const char* path, bool present, std::string_view text)
{
    if (present)
        fuzzsupport::WriteFile(path, text);
    else
        std::remove(path);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzsupport::SilenceMessages();
    fuzzsupport::EnterPrivateFolder(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::InputReader input(data, size);
    const uint8_t present = input.Byte();
    std::string_view rest = input.Rest();
    const std::string_view config = NextPart(rest);
    const std::string_view dsrcTest = NextPart(rest);
    const std::string_view commData = NextPart(rest);
    PutOrRemove(kConfigIniPath, (present & 1) == 0, config);
    PutOrRemove(kDsrcTestIniPath, (present & 2) == 0, dsrcTest);
    PutOrRemove(kCommDataPath, (present & 4) == 0, commData);

    {
        std::lock_guard lock(g_tradeParamsMutex);
        g_tradeParams = TradeParams{};
    }
    OptionsModel options;
    options.m_strCommDataPath = kCommDataPath;
    const int result = LoadConfig(options);
    FUZZ_CHECK(result == 0 || result == -1);

    // The region name is held with its terminating zero, however long the
    // file's value was.
    std::lock_guard lock(g_tradeParamsMutex);
    FUZZ_CHECK(strnlen(g_tradeParams.areaSign, sizeof g_tradeParams.areaSign) < sizeof g_tradeParams.areaSign);
    return 0;
}
