#pragma once

#include "nelvox/core/widget_owner.h"
#include "nelvox/platform/forms/controls.h"
#include "nelvox/platform/system/xml.h"

#include <array>
#include <optional>

// A list with a button for each letter, as the glossary and the index show it.
namespace nelvox {

inline constexpr int letterCount = 26;

/// One flag for each letter, "A" first.
using LetterFlags = std::array<bool, letterCount>;

/// 0 for "A"; nothing for a character that is not a capital from A to Z.
[[nodiscard]] std::optional<int> letterNumber(char character);

struct LetteredEntries {
    /// The terms in the host's order, without the empty ones.
    [[nodiscard]] static LetteredEntries ofGlossary(const Variant& wordList);
    /// Sorted without regard to case, an entry before the earlier ones that equal it. Empty entries and
    /// chapter rows ("CH...") are left out.
    [[nodiscard]] static LetteredEntries ofIndex(const Variant& entryList);

    /// Replaces what the list box holds.
    void fill(ListBox& list) const;

    StringArray entries;
    /// Only a capital counts as an entry's letter.
    LetterFlags letterSeen{};
    std::array<int, letterCount> letterFirst{};
};

/// Adds 26 buttons, made from an `alphabuttons` element, to the owner's `zlist`, column by column.
void BuildAlphaButtons(WidgetOwner& owner, const XmlElement& buttonTemplate, const LetterFlags& enabled);

/// Selects the entry and scrolls it to the top. The list raises `Click` even if it was selected already.
void ListSelectTop(ListBox& list, int index);

} // namespace nelvox
