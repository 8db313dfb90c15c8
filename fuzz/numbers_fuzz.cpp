// The numbers an operator types: the dialogs' leading and whole integers
// and decimal numbers, the TCP port of the connect, the automatic stability
// test's pause, the performance and distance tests' counts, and the five
// hex fields of the TAC calculator (with a TAC key in Config.ini, so a form
// that passes its checks is computed).
//
// Input: the texts, each ended by a 0 byte; the first goes to every
// single-text reader, the first five make the TAC form, the performance and
// the distance tests' counts.

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "benchdialogs/functest/testchoices.h"
#include "benchdialogs/location/disttestchoices.h"
#include "benchdialogs/stability/commstabframe.h"
#include "benchdialogs/tac/calctacform.h"
#include "engine/session/connectinput.h"
#include "engine/settings/settings.h"
#include "fuzz/fuzzsupport.h"
#include "platform/dialognumbers.h"

using namespace engine::settings;
using namespace engine::session;

namespace {

std::vector<std::string> Texts(std::string_view bytes, size_t count)
{
    std::vector<std::string> texts(count);
    for (std::string& text : texts) {
        const size_t end = bytes.find('\0');
        text = std::string(bytes.substr(0, end));
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
    }
    return texts;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzsupport::SilenceMessages();
    fuzzsupport::EnterPrivateFolder(argc, argv);
    fuzzsupport::WriteFile(kConfigIniPath, "[TAC]\ntac_key=00112233445566778899AABBCCDDEEFF\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<std::string> texts =
        Texts(std::string_view(reinterpret_cast<const char*>(data), size), kCalcTacFieldCount);
    const std::string& text = texts[0];

    static_cast<void>(ReadLeadingInt(text));
    FUZZ_CHECK(!std::isnan(ReadLeadingFloat(text)));
    const int whole = ReadDialogInt(text);
    // A whole number is also the leading one.
    FUZZ_CHECK(whole == 0 || ReadLeadingInt(text) == whole);
    if (const auto port = ParseTcpPortText(text))
        FUZZ_CHECK(*port >= 1 && *port <= 65535);
    FUZZ_CHECK(AutoTestIntervalMs(text) >= 0);

    CalcTacTexts form;
    for (size_t i = 0; i < form.size(); ++i)
        form[i] = texts[i];
    if (const auto tac = CalcTacText(form))
        FUZZ_CHECK(tac->size() == 11);

    TestCountTexts counts{texts[0], texts[1], texts[2], texts[3], texts[4]};
    static_cast<void>(ReadTestCounts(counts));
    DistTestChoices choices;
    choices.commLimit = true;
    choices.count = texts[0];
    choices.interval = texts[1];
    static_cast<void>(StoreDistTestChoices(choices));
    return 0;
}
