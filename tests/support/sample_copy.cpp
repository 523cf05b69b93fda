#include "support/sample_copy.h"

#include "nelvox/imaging/png.h"
#include "nelvox/platform/system/files.h"
#include "support/played_title.h"

#include <algorithm>
#include <filesystem>

namespace nelvox::test {

namespace fs = std::filesystem;

std::vector<std::string> sampleFiles()
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(sampleTitleFolder())) {
        std::string name = entry.path().lexically_relative(sampleTitleFolder());
        if (entry.is_regular_file() && !name.starts_with("artwork/"))
            names.push_back(std::move(name));
    }
    std::ranges::sort(names);
    return names;
}

std::string sampleFile(const std::string& name)
{
    return readFile(sampleTitleFolder() + "/" + name);
}

SampleCopy::SampleCopy()
{
    for (const std::string& name : sampleFiles())
        restore(name);
}

void SampleCopy::shrinkStage() const
{
    constexpr std::string_view size = R"(width="800" height="600")";
    std::string text = sampleFile("title.xml");
    write("title.xml", text.replace(text.find(size), size.size(), R"(width="200" height="120")"));
}

void SampleCopy::shrinkIllustrations() const
{
    constexpr int largestWidget = 150'000;
    for (const std::string& name : sampleFiles()) {
        // The glossary's window takes its size from its background.
        if (!name.ends_with(".png") || name.ends_with("reference.png"))
            continue;
        const std::string bytes = sampleFile(name).substr(pngSignature.size());
        const Size size = readPngChunks(bytes, [](PNGCHUNK&) {})->header.size;
        if (size.width * size.height > largestWidget)
            write(name, sampleFile("0a/ui/frame-tip.png"));
    }
}

} // namespace nelvox::test
