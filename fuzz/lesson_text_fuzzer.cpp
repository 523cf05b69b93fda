#include "in_process.h"

#include "nelvox/imaging/dib_section.h"
#include "nelvox/platform/automation/text.h"
#include "nelvox/teachbox/lesson_text.h"
#include "nelvox/teachbox/page_composer.h"
#include "teachbox/block.h"

#include <memory>
#include <vector>

// An input is a lesson text file. Each of its pages is laid out as the teach box lays it out: around two
// inline pictures, and with the text of the next key as its action text.

namespace nelvox::fuzz {
namespace {

/// Pixels cost more than all else under the sanitizers, and the text decides nothing about them. So the box
/// is small, and the page ends below the first line of text: the others are laid out and measured as ever,
/// but clipped.
constexpr Size boxSize{160, 60};
constexpr int bandHeight = 20;
constexpr int pageHeight = bandHeight + 3;
constexpr double pointSize = 6;
/// A spoilt file may have thousands of keys; a few of them reach all that many would.
constexpr std::size_t keysPerInput = 6;

struct Box {
    Box()
    {
        addPicture(TeachBoxLayout::backgroundId, boxSize, rgb(226, 232, 240));
        addPicture(TeachBoxLayout::actionFrameId, {9, 9}, rgb(246, 194, 91));
        addPicture(TeachBoxLayout::actionIconId, {6, 6}, rgb(15, 118, 110));

        layout.boxWidth = boxSize.width;
        layout.topHeight = layout.middleHeight = layout.bottomHeight = bandHeight;
        layout.fontSpec = {"Liberation Sans", pointSize, false};
        layout.textColor = rgb(31, 42, 61);
        layout.hotTextColor = rgb(11, 99, 206);
        // Cutting the page's shape out is not for the text to decide.
        layout.transColor = colors::black;
        layout.textLeft = layout.actionTextLeft = 8;
        layout.textRight = layout.actionTextRight = 8;
        layout.actionTextTop = 3;
        layout.tbatGap = 4;
    }

    void addPicture(std::string_view id, Size size, Color color)
    {
        auto picture = std::make_shared<cDIBSection>();
        picture->Create(size);
        picture->hdc().fill(picture->bounds(), color);
        pictures.Add(picture, id);
    }

    TeachBoxLayout layout;
    PictureCache pictures;
};

/// The keys in the order of the file: tags that open a line.
std::vector<std::string_view> keysOf(std::string_view file)
{
    std::vector<std::string_view> keys;
    for (std::size_t open = 0; open < file.size() && keys.size() < keysPerInput;) {
        const std::size_t close = file.find('>', open);
        if (file[open] == '<' && close != std::string_view::npos)
            keys.push_back(file.substr(open, close + 1 - open));
        open = file.find('\n', open);
        if (open != std::string_view::npos)
            ++open;
    }
    return keys;
}

std::string textOf(std::string_view file, std::string_view key)
{
    const std::string_view body = lessonRecord(file, key);
    return body.empty() ? "No text found: " + std::string(key) : std::string(body);
}

/// Titles name a key in any letter case.
void lookUpInOtherCases(std::string_view file, std::string_view key)
{
    for (const std::string& named : {lowerCase(key), upperCase(key)}) {
        const std::string_view body = lessonRecord(file, named);
        if (!body.empty() &&
            (body.data() < file.data() || body.data() + body.size() > file.data() + file.size()))
            fail("A text from outside the file", file);
    }
}

void layOut(const Box& box, std::string_view file, std::string_view key, std::string_view actionKey)
{
    InlineMediaList media;
    media.Add(std::make_shared<test::Block>("name", Rect{8, 40, 48, 60}), "name");
    media.Add(std::make_shared<test::Block>("file", Rect{100, 30, 120, 50}), "file");

    const PageText text(textOf(file, key), "File sizes");
    PageComposer composer(box.layout, box.pictures, pageHeight);
    static_cast<void>(composer.addText(text.body, media));
    if (actionKey.empty())
        composer.end();
    else
        composer.endWithAction(unescaped(textOf(file, actionKey)), box.pictures);
    static_cast<void>(std::move(composer).finish());
}

} // namespace
} // namespace nelvox::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace nelvox::fuzz;
    requireFonts();
    static const Box box;

    // The teach box reads the file as Windows-1252.
    const std::string file = fromTitleFile(data, size);
    const std::vector<std::string_view> keys = keysOf(file);
    for (const std::string_view key : keys)
        lookUpInOtherCases(file, key);
    for (std::size_t index = 0; index < keys.size(); ++index) {
        // Every other page has an action text, as the pages that end in a task do.
        const bool withAction = index % 2 == 1 && index + 1 < keys.size();
        layOut(box, file, keys[index], withAction ? keys[index + 1] : std::string_view());
    }
    return 0;
}
