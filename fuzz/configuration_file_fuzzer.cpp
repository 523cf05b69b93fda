#include "in_process.h"

#include "nelvox/engine/configuration.h"
#include "nelvox/platform/system/code_page.h"

// An input is an `orvane.cfg`, read as the engine reads it. Its entries become globals that were never set,
// as at start-up, and must be read again the same from a file that holds only them.

namespace nelvox::fuzz {
namespace {

std::string fileOf(const ConfigEntries& entries)
{
    std::string file = "[Settings]\r\n";
    for (const auto& [name, value] : entries)
        file += name + "=" + value + "\r\n";
    return file;
}

void checkEntries(const ConfigEntries& entries, std::string_view input)
{
    for (const auto& [name, value] : entries) {
        for (const std::string& part : {name, value}) {
            if (part.find('=') != std::string::npos || part.find('\n') != std::string::npos)
                fail("An entry that takes in more than its line", input);
        }
    }
    if (parseConfiguration(fileOf(entries)) != entries)
        fail("Entries that read differently when written again", input);
}

} // namespace
} // namespace nelvox::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace nelvox;
    using namespace nelvox::fuzz;
    const std::string text = fromTextFile(asText(data, size));
    const ConfigEntries entries = parseConfiguration(text);
    checkEntries(entries, text);

    Globals globals;
    for (const auto& [name, value] : entries) {
        if (globals.GetGlobal(name).isEmpty())
            globals.set(name, value);
    }
    return 0;
}
