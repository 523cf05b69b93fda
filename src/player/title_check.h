#pragma once

#include "player/title.h"

#include <functional>
#include <string>
#include <vector>

namespace nelvox {
class OrvaneInterface;
}

namespace nelvox::player {

/// A fault of a title that the learner will plainly meet.
struct TitleFault {
    /// Relative to the title's folder, with "/" between folders.
    std::string file;
    std::string problem;
};

/// The title of the topic that a page belongs to, which the page's title line has to match: what the global
/// "Topic.title" holds while the page shows.
using TopicTitles = std::function<std::string(const Chapter& chapter, int page)>;

/// The quizzes that cannot be asked as they are written, the texts that pages ask for and that are in neither
/// of their chapter's lesson texts, the pictures that pages show and that will not show, the hot words that
/// the glossary does not hold, the title lines that are not their topic's title, and the tags that end a text
/// in the middle of a line. The engine shows these without complaint, or with a message that does not say
/// where: a quiz that ends in the middle or names a wrong answer as right, "No text found" on the page, a
/// page without its picture, "This word is not in the glossary", "<U> tag does not match current topic." and
/// a page that ends short.
/// Also a text file that holds UTF-8 and a byte that UTF-8 cannot hold, which is all read as Windows-1252; an
/// `orvane.cfg` without a section line, of which nothing is read; and a section of the layout that a lesson
/// page needs and that the layout lacks, as when its name is in another letter case.
/// It reads only the files that pages name, the configuration and the layout, and decodes and lays out
/// nothing, so it is quick enough for every start.
[[nodiscard]] std::vector<TitleFault> titleFaults(const Title& title, const TopicTitles& topics);

/// The topics as the engine's objectives make them.
[[nodiscard]] TopicTitles topicTitlesOf(OrvaneInterface& engine);

/// A path as the title wrote it, as the author would find it on this machine.
[[nodiscard]] std::string shownPath(std::string path);

} // namespace nelvox::player
