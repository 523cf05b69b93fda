#include "nelvox/screens/lettered_list.h"

#include "nelvox/core/globals.h"
#include "nelvox/widgets/image_button.h"

#include <algorithm>

namespace nelvox {
namespace {

constexpr int usualLettersPerColumn = 13;

LetteredEntries withLetters(StringArray entries)
{
    LetteredEntries list{std::move(entries)};
    for (int index = 0; index < std::ssize(list.entries); ++index) {
        const auto letter = letterNumber(list.entries[index].front());
        if (letter && !std::exchange(list.letterSeen[*letter], true))
            list.letterFirst[*letter] = index;
    }
    return list;
}

StringArray textsOf(const Variant& array)
{
    if (const auto* texts = array.getIf<StringArray>())
        return *texts;

    StringArray texts;
    if (const auto* values = array.getIf<VariantArray>()) {
        for (const Variant& value : *values)
            skipOnError([&] { texts.push_back(value.toText()); });
    }
    return texts;
}

int lettersPerColumn(const XmlElement& grid)
{
    const auto columns = grid.integer("columns");
    if (columns.value_or(0) == 0 || !grid.pixels("x") || !grid.pixels("y") || !grid.pixels("margin"))
        return usualLettersPerColumn;
    return std::max(std::abs(letterCount / *columns), 1);
}

} // namespace

std::optional<int> letterNumber(char character)
{
    return character >= 'A' && character <= 'Z' ? std::optional(character - 'A') : std::nullopt;
}

LetteredEntries LetteredEntries::ofGlossary(const Variant& wordList)
{
    StringArray terms;
    if (const auto words = wordList.collection()) {
        for (const Variant& item : *words) {
            if (const auto word = item.object<GlossaryEntry>(); word && !word->term.empty())
                terms.push_back(word->term);
        }
    }
    return withLetters(std::move(terms));
}

LetteredEntries LetteredEntries::ofIndex(const Variant& entryList)
{
    StringArray texts = textsOf(entryList);
    std::erase_if(texts, [](const std::string& text) { return text.empty() || text.starts_with("CH"); });

    // The negated position puts an entry before the earlier ones that equal it.
    std::vector<std::pair<std::string, std::ptrdiff_t>> order;
    order.reserve(texts.size());
    for (const std::string& text : texts)
        order.emplace_back(sortKey(text), -std::ssize(order));
    std::ranges::sort(order);

    StringArray sorted;
    sorted.reserve(texts.size());
    for (const auto& [key, negatedPosition] : order)
        sorted.push_back(std::move(texts[-negatedPosition]));
    return withLetters(std::move(sorted));
}

void LetteredEntries::fill(ListBox& list) const
{
    list.Clear();
    for (const std::string& entry : entries)
        list.AddItem(entry);
}

void BuildAlphaButtons(WidgetOwner& owner, const XmlElement& buttonTemplate, const LetterFlags& enabled)
{
    const int perColumn = lettersPerColumn(buttonTemplate);
    const Point origin{buttonTemplate.pixels("x").value_or(0), buttonTemplate.pixels("y").value_or(0)};
    const int margin = buttonTemplate.pixels("margin").value_or(0);

    XmlElement meta = buttonTemplate.cloneNode();
    Size step;
    for (int index = 0; index < letterCount; ++index) {
        const std::string letter(1, static_cast<char>('A' + index));
        meta.setAttribute("x", std::to_string(origin.x + index / perColumn * step.width));
        meta.setAttribute("y", std::to_string(origin.y + index % perColumn * step.height));
        meta.setAttribute("shortcut", letter + "|" + lowerCase(letter));
        meta.setAttribute("id", letter + "_Btn");
        meta.setAttribute("command", "$DLG$" + letter);
        meta.setAttribute("caption", letter);

        const auto button = std::make_shared<UIButtonV2>();
        skipOnError([&] { button->initialize(owner, meta); });
        if (index == 0)
            step = {roundToPixels(button->width) + margin, roundToPixels(button->height) + margin};
        button->setVisible(true);
        button->setEnabled(enabled[index]);
        owner.zlist().Add(button);
    }
}

void ListSelectTop(ListBox& list, int index)
{
    // Whoever receives the first Click may unload the list's form.
    const auto alive = list.keepAlive();
    if (list.ListIndex() == index)
        list.setListIndex(index - 1);
    list.setListIndex(index);
    list.setTopIndex(index);
}

} // namespace nelvox
