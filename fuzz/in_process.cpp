#include "in_process.h"

#include "nelvox/platform/automation/text.h"
#include "nelvox/platform/system/code_page.h"
#include "support/application.h"
#include "support/sandbox.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace nelvox::fuzz {

std::string fromTitleFile(const std::uint8_t* data, std::size_t size)
{
    return fromAnsi(asText(data, size));
}

Globals::Globals()
{
    set("gbAudioMute", true);
    set("gTopicMode", false);
    set("ChapterCount", 4);
    set("CurrentPage", 2.5);
    set("Topic.title", "File sizes");
    set("Nothing", Null);
}

Variant Globals::GetGlobal(std::string_view name) const
{
    const auto found = values_.find(lowerCase(name));
    return found == values_.end() ? Variant() : found->second;
}

void Globals::set(std::string_view name, Variant value)
{
    values_.insert_or_assign(lowerCase(name), std::move(value));
}

namespace {

struct Fonts {
    Fonts() { test::requireApplication(); }
    ~Fonts() { test::releaseApplication(); }

    test::Sandbox sandbox;
};

} // namespace

void requireFonts()
{
    // Unlike a static one, it goes before the toolkit's own static objects do.
    thread_local const Fonts fonts;
}

std::optional<int> plainDecimal(const std::optional<std::string>& text, std::size_t longest)
{
    if (!text || text->size() > longest)
        return std::nullopt;
    const std::string_view number = text->starts_with('-') ? std::string_view(*text).substr(1) : *text;
    if (number.empty() || !std::ranges::all_of(number, [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoi(*text);
}

void fail(std::string_view what, std::string_view input)
{
    std::fprintf(stderr, "%.*s, for an input of %zu bytes\n", static_cast<int>(what.size()), what.data(),
                 input.size());
    std::abort();
}

} // namespace nelvox::fuzz
