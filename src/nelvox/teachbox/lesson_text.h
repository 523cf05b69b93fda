#pragma once

#include <string>
#include <string_view>

// A lesson text file is a series of records: a key such as "<PAGE1>" on a line of its own, then the text.
// Any tag that is not page markup is the next key.
namespace nelvox {

/// The text under `key`, which matches without regard to case, less its trailing line ends; empty if there
/// is none. It is a view of `file`.
[[nodiscard]] std::string_view lessonRecord(std::string_view file, std::string_view key);

/// The tag that ends the record under `key` where it stands inside a line. It is no markup, though an author
/// would have meant it for some, or for text: the rest of the record is never shown. Empty where the record
/// ends at a key on a line of its own, at the end of the file, or where there is no record.
[[nodiscard]] std::string_view tagInsideALine(std::string_view file, std::string_view key);

/// A lesson text file as `lessonRecord` searches it: with CR LF line ends, whatever the file has.
[[nodiscard]] std::string readLessonText(const std::string& path);
/// The same, from the bytes of the file.
[[nodiscard]] std::string lessonTextOf(std::string_view bytes);

/// Where the M variant of the lesson text at `cPath` is: every "C.QTX", in capitals, becomes "M.QTX". Without
/// one, it is the C file again.
[[nodiscard]] std::string mVariantPath(std::string cPath);

/// A page's text, split into its title and what the box lays out.
struct PageText {
    /// `topicTitle` is the title of a page that has no title line, "<U>Title<\U>".
    PageText(std::string record, std::string topicTitle);

    std::string title;
    std::string body;
    /// Whether the page has a title line that names another topic.
    bool titleDiffers = false;
};

/// What stands for the text of a key that the lesson texts lack.
[[nodiscard]] std::string missingText(std::string_view key);

/// Turns each "\<" into "<".
[[nodiscard]] std::string unescaped(std::string text);
/// Turns each "<" into "\<", so that a page shows the text as it stands.
[[nodiscard]] std::string escaped(std::string text);

} // namespace nelvox
