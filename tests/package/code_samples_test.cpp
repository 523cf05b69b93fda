// The C++ and CMake samples of the README and of the embedding guide are pieces of the example host, which
// the package tests build and run, so that no sample can stop working unseen. A line "// ..." or "# ..." in a
// sample leaves lines of the example out; indentation and blank lines do not count.

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace nelvox::test {
namespace {

using Lines = std::vector<std::string>;

const std::filesystem::path sourceFolder = NELVOX_SOURCE_FOLDER;

std::string trimmed(const std::string& line)
{
    const auto first = line.find_first_not_of(" \t\r");
    return first == std::string::npos ? "" : line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

Lines linesOf(const std::filesystem::path& file)
{
    std::ifstream stream(sourceFolder / file);
    Lines lines;
    for (std::string line; std::getline(stream, line);)
        lines.push_back(trimmed(line));
    return lines;
}

struct Sample {
    std::string language;
    int line = 0;
    /// Runs of lines without the blank ones, as the sample separates them.
    std::vector<Lines> runs{1};
};

std::vector<Sample> samplesIn(const std::filesystem::path& document)
{
    std::vector<Sample> samples;
    bool inside = false;
    int number = 0;
    for (const std::string& line : linesOf(document)) {
        ++number;
        if (!inside && line.starts_with("```") && line.size() > 3) {
            samples.push_back({.language = line.substr(3), .line = number});
            inside = true;
        } else if (line == "```") {
            inside = false;
        } else if (inside && (line == "// ..." || line == "# ...")) {
            samples.back().runs.emplace_back();
        } else if (inside && !line.empty()) {
            samples.back().runs.back().push_back(line);
        }
    }
    return samples;
}

/// Whether the runs stand in `source` in their order, each with its lines one after another.
bool isPieceOf(const Sample& sample, const Lines& source)
{
    auto from = source.begin();
    for (const Lines& run : sample.runs) {
        const auto found = std::search(from, source.end(), run.begin(), run.end());
        if (found == source.end())
            return false;
        from = found + std::ssize(run);
    }
    return true;
}

Lines withoutBlanks(Lines lines)
{
    std::erase(lines, "");
    return lines;
}

TEST(CodeSamples, AreTakenFromTheExampleHostThatIsBuilt)
{
    const std::map<std::string, Lines> examples{
        {"cpp", withoutBlanks(linesOf("examples/menu_host.cpp"))},
        {"cmake", withoutBlanks(linesOf("examples/CMakeLists.txt"))},
    };
    int checked = 0;
    for (const char* document : {"README.md", "docs/embedding.md"}) {
        for (const Sample& sample : samplesIn(document)) {
            const auto example = examples.find(sample.language);
            if (example == examples.end())
                continue;
            ++checked;
            EXPECT_TRUE(isPieceOf(sample, example->second))
                << "The " << sample.language << " sample at " << document << ":" << sample.line
                << " is not a piece of the example";
        }
    }
    EXPECT_GE(checked, 4);
}

} // namespace
} // namespace nelvox::test
