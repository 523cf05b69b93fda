#include "in_process.h"

#include "nelvox/imaging/dib_section.h"
#include "nelvox/platform/automation/text.h"
#include "nelvox/teachbox/lesson_text.h"
#include "nelvox/teachbox/page_composer.h"
#include "teachbox/block.h"

#include <algorithm>
#include <memory>
#include <vector>

// An input is a lesson text file, read as the teach box reads it. Each of its pages is laid out as the teach
// box lays it out: plain and around two inline pictures, with and without the text of the next key as its
// action text, and cut to shape by the sample's key colour, which the corners of the box have.
//
// No page may be taller than its box, every page ends in its bottom band, and a page whose text is cut ends
// after a whole line of it: nothing shows of a line that does not fit, when no picture stands beside it.

namespace nelvox::fuzz {
namespace {

/// Pixels cost more than all else under the sanitizers, and the text decides nothing about them. So the box
/// is small and so are its bands: a page of one line fits, and a longer page is cut at the foot of the box,
/// as a page taller than the stage is.
constexpr int bandHeight = 4;
constexpr Size boxSize{96, 3 * bandHeight};
/// The top and bottom bands, and a line of text between them with room to spare, which no second line fits:
/// a page that is cut in the wrong place shows it.
constexpr int maxHeight = 2 * bandHeight + 15;
constexpr int corner = 3;
constexpr double pointSize = 6;
/// A spoilt file may have thousands of keys; a few of them reach all that many would.
constexpr std::size_t keysPerInput = 6;
/// As the sample has it.
constexpr Color keyColor = rgb(255, 0, 255);
/// The box's colour, but for its corners: it lies behind the text.
constexpr Color behindText = rgb(226, 232, 240);

struct Box {
    Box()
    {
        addBackground();
        addPicture(TeachBoxLayout::actionFrameId, {24, 24}, rgb(246, 194, 91));
        addPicture(TeachBoxLayout::actionIconId, {6, 6}, rgb(15, 118, 110));

        layout.boxWidth = boxSize.width;
        layout.topHeight = layout.middleHeight = layout.bottomHeight = bandHeight;
        layout.fontSpec = {"Liberation Sans", pointSize, false};
        layout.textColor = rgb(31, 42, 61);
        layout.hotTextColor = rgb(11, 99, 206);
        layout.transColor = keyColor;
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

    /// With its corners in the key colour, as a rounded box has them.
    void addBackground()
    {
        addPicture(TeachBoxLayout::backgroundId, boxSize, behindText);
        DeviceContext& hdc = pictures.Item(TeachBoxLayout::backgroundId)->hdc();
        for (const int x : {0, boxSize.width - corner}) {
            for (const int y : {0, boxSize.height - corner})
                hdc.fill(Rect::at({x, y}, {corner, corner}), keyColor);
        }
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

/// A key that the file lacks shows a stand-in text, in which the key is no markup.
std::string textOf(std::string_view file, std::string_view key, bool asPage)
{
    const std::string_view body = lessonRecord(file, key);
    if (!body.empty())
        return std::string(body);
    return asPage ? escaped(missingText(key)) : missingText(key);
}

/// Titles name a key in any letter case, and each finds the record that the key as written finds. An upper
/// case that folds back to another character names another key.
void lookUpInOtherCases(std::string_view file, std::string_view key)
{
    const std::string_view record = lessonRecord(file, key);
    for (const std::string& named : {lowerCase(key), upperCase(key)}) {
        if (lowerCase(named) != lowerCase(key))
            continue;
        const std::string_view found = lessonRecord(file, named);
        if (found.data() != record.data() || found.size() != record.size())
            fail("A key that finds another text in another letter case", file);
    }
}

/// A page that is cut ends after its last whole line: nothing of the text shows below that line, and a plain
/// text, which is set in one piece, takes a whole number of lines. Pictures are left out of this.
void checkCut(const Box& box, PageComposer& composer, bool withPictures, std::string_view body,
              std::string_view file)
{
    if (withPictures || !composer.textWasCut())
        return;
    static const int lineHeight =
        nelvox::lineHeight(Font::inPoints(*box.layout.fontSpec.face, pointSize, false));
    // Until the page ends, its height is that of the text and the bottom band. An action text that is taller
    // than the box on its own leaves the text no room, and its foot above the top band.
    const int textBottom = std::max(composer.height() - box.layout.bottomHeight, box.layout.topHeight);
    const bool plain = body.find('<') == std::string_view::npos;
    if (plain && (textBottom - box.layout.topHeight) % lineHeight != 0)
        fail("A cut page that does not end after a whole line", file);

    // From the foot of its last whole line down to the top of the bottom band, which is yet to be painted.
    const int lastWholeLine =
        box.layout.topHeight + (textBottom - box.layout.topHeight) / lineHeight * lineHeight;
    static const std::vector<std::uint8_t> background = [] {
        std::vector<std::uint8_t> row;
        for (int x = 0; x < boxSize.width; ++x)
            row.insert(row.end(), {blueOf(behindText), greenOf(behindText), redOf(behindText)});
        return row;
    }();
    const ConstPixelView pixels = composer.surface().hdc().pixels();
    const int left = box.layout.textLeft;
    const auto width =
        static_cast<std::size_t>(box.layout.boxWidth - box.layout.textRight - left) * bytesPerPixel;
    for (int y = lastWholeLine; y < maxHeight - box.layout.bottomHeight; ++y) {
        if (!std::equal(background.begin(), background.begin() + static_cast<std::ptrdiff_t>(width),
                        pixels.pixel({left, y})))
            fail("A cut page that shows some of a line that does not fit", file);
    }
}

void layOut(const Box& box, std::string_view file, std::string_view key, bool withPictures,
            std::string_view actionKey)
{
    InlineMediaList media;
    if (withPictures) {
        media.Add(std::make_shared<test::Block>("name", Rect{8, 6, 40, 16}), "name");
        media.Add(std::make_shared<test::Block>("file", Rect{64, 2, 84, 12}), "file");
    }

    const PageText text(textOf(file, key, true), "File sizes");
    const std::string action = actionKey.empty() ? "" : unescaped(textOf(file, actionKey, false));
    PageComposer composer(box.layout, box.pictures, maxHeight,
                          actionKey.empty() ? std::nullopt : std::optional(action));
    static_cast<void>(composer.addText(text.body, media));
    checkCut(box, composer, withPictures, text.body, file);
    composer.end();
    if (composer.height() > maxHeight)
        fail("A page taller than its box", file);
    const std::shared_ptr<Page> page = std::move(composer).finish();
    if (page->picture.height() > maxHeight || page->picture.width() != boxSize.width)
        fail("A page taller or wider than its box", file);
    // Its bottom band is the background's, whose corners are in the key colour.
    const ConstPixelView pixels = page->picture.hdc().pixels();
    if (page->picture.height() < 1 || pixels.colorAt({0, pixels.size.height - 1}) != keyColor)
        fail("A page that does not end in the bottom band", file);
}

} // namespace
} // namespace nelvox::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace nelvox::fuzz;
    requireFonts();
    static const Box box;

    const std::string file = nelvox::lessonTextOf(asText(data, size));
    const std::vector<std::string_view> keys = keysOf(file);
    for (const std::string_view key : keys)
        lookUpInOtherCases(file, key);
    for (std::size_t index = 0; index < keys.size(); ++index) {
        // Plain and with pictures, each with and without an action text, as the pages that end in a task
        // have.
        const bool withPictures = index % 2 == 1;
        const bool withAction = index % 4 >= 2 && index + 1 < keys.size();
        layOut(box, file, keys[index], withPictures, withAction ? keys[index + 1] : std::string_view());
    }
    return 0;
}
