#pragma once

#include "nelvox/teachbox/inline_media.h"

#include <string_view>
#include <vector>

namespace nelvox {

struct MarkupItem {
    enum class Kind {
        Run,  ///< Text without a line break.
        Glue, ///< The punctuation and blank after a hot word, which stay on its line.
        LineBreak,
        NoteStart,
        NoteEnd,
        HotStart,
        HotEnd,
        Image,
        OtherTag,
    };

    Kind kind = Kind::Run;
    std::string_view text;
};

/// Cuts the text of a page into views of it. The backslash of a "\<" is in none of them, and a "<" that no
/// ">" follows is text.
[[nodiscard]] std::vector<MarkupItem> parseMarkup(std::string_view body);

/// What the hot words of a page look up in the glossary, in the order of the text: each piece of hot text
/// that a line end or a tag does not break.
[[nodiscard]] std::vector<std::string_view> hotPhrases(std::string_view body);

/// Moves the picture that a tag such as "<image id=disk top=40 left=12>" names. Raises an error at the
/// first attribute that cannot be applied; the id has to come first.
void ApplyImageTag(std::string_view tag, const InlineMediaList& media);

} // namespace nelvox
