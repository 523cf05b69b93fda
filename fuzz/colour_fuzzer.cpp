#include "in_process.h"

#include "nelvox/core/layout_values.h"

// An input is a colour, as layout attributes and globals give it.

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace nelvox;
    using namespace nelvox::fuzz;
    const std::string text = fromTitleFile(data, size);
    const auto color = skipOnError([&] { return ParseColor(text); });

    // Red, green and blue are each held within a byte, and none is negative.
    constexpr Color white = 0xFFFFFF;
    if (color && text.find(',') != std::string::npos && (*color < 0 || *color > white))
        fail("A colour beyond blue, green and red", text);
    return 0;
}
