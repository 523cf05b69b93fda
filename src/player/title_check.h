#pragma once

#include "player/title.h"

#include <string>
#include <vector>

namespace nelvox::player {

/// A fault of a title that the learner will plainly meet.
struct TitleFault {
    /// Relative to the title's folder, with "/" between folders.
    std::string file;
    std::string problem;
};

/// The quizzes that cannot be asked as they are written, the texts that pages ask for and that are in neither
/// of their chapter's lesson texts, the pictures that pages show and that will not show, and the hot words
/// that the glossary does not hold. The engine shows these without complaint: a quiz that ends in the middle
/// or names a wrong answer as right, "No text found" on the page, a page without its picture, and "This word
/// is not in the glossary".
/// Also a text file that holds UTF-8 and a byte that UTF-8 cannot hold, which is all read as Windows-1252; an
/// `orvane.cfg` without a section line, of which nothing is read; and a section of the layout that a lesson
/// page needs and that the layout lacks, as when its name is in another letter case.
/// It reads only the files that pages name, the configuration and the layout, and decodes and lays out
/// nothing, so it is quick enough for every start.
[[nodiscard]] std::vector<TitleFault> titleFaults(const Title& title);

/// A path as the title wrote it, as the author would find it on this machine.
[[nodiscard]] std::string shownPath(std::string path);

} // namespace nelvox::player
