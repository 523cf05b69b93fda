#include "nelvox/teachbox/running_text.h"

#include "nelvox/core/trace.h"
#include "nelvox/teachbox/page_markup.h"

#include <cstdint>
#include <optional>
#include <span>
#include <utility>

namespace nelvox {
namespace {

using Kind = MarkupItem::Kind;

constexpr std::string_view traceSource = "TBoxV2";
constexpr Color noteColor = rgb(224, 0, 0);
constexpr std::size_t maxFaceLength = 31;
/// Between a picture and the text beside it.
constexpr int pictureGap = 3;

struct PageFont {
    Font font;
    /// Tells the fonts apart in a trace; 0 if none was made.
    std::uint32_t handle = 0;
};

PageFont SetFont(const DeviceContext& hdc, const FontSpec& spec)
{
    static std::uint32_t lastHandle = 0;
    if (!spec.face)
        return {hdc.textStyle.font};

    Trace(traceSource, "SetFont", "hFont Created=&h" + hexText(++lastHandle));
    const std::string face(firstCharacters(*spec.face, maxFaceLength));
    return {Font::inPoints(face, roundToPixels(spec.size), spec.bold), lastHandle};
}

/// Sets text from line to line, between the margins and around the pictures.
class Typesetter {
public:
    Typesetter(Surface& surface, const Font& font, const TeachBoxLayout& layout, const InlineMediaList& media,
               int limit)
        : surface_(surface), layout_(layout), media_(media), style_{font, layout.textColor, std::nullopt},
          lineHeight_(lineHeight(font)), rightMargin_(layout.boxWidth - layout.textRight), limit_(limit),
          left_(layout.textLeft), right_(rightMargin_), x_(left_), y_(layout.topHeight)
    {}

    void setPlain(std::string_view text)
    {
        Rect area{left_, y_, right_, y_};
        area.bottom = measureText(style_.font, text, area, wrappedText).bottom;
        if (area.bottom > limit_) {
            area.bottom = y_ + std::max((limit_ - y_) / lineHeight_, 0) * lineHeight_;
            // Line ends after the last text lose nothing when they do not fit.
            const std::string_view written = text.substr(0, text.find_last_not_of(" \r\n") + 1);
            cut_ = measureText(style_.font, written, area, wrappedText).bottom > area.bottom;
        }
        y_ = area.bottom;
        surface_.hdc().drawText(style_, text, area, wrappedText);
    }

    void setMarkedUp(std::string_view text)
    {
        const std::vector<MarkupItem> items = parseMarkup(text);
        for (std::size_t index = 0; index < items.size(); ++index) {
            following_ = std::span(items).subspan(index + 1);
            apply(items[index]);
        }
        drawPicturesOnce();
        if (lineHasText_)
            newLine();
    }

    [[nodiscard]] RunningText finish() &&
    {
        surface_.hdc().textStyle.color = style_.color;
        surface_.hdc().textStyle.background.reset();
        for (const auto& picture : media_)
            y_ = std::max(y_, picture->Bottom());
        // A picture that reaches below the limit loses its foot. Line breaks after the last text lose
        // nothing.
        cut_ = cut_ || std::ranges::any_of(
                           media_, [this](const auto& picture) { return picture->Bottom() > limit_; });
        return {std::min({y_, limit_, maxPixels}), std::move(hotPieces_), cut_};
    }

private:
    void apply(const MarkupItem& item)
    {
        switch (item.kind) {
        case Kind::LineBreak: return newLine();
        case Kind::Run:
        case Kind::Glue: drawPicturesOnce(); return place(item);
        case Kind::NoteStart: style_.color = noteColor; break;
        case Kind::NoteEnd:
            style_.color = layout_.textColor;
            newLine();
            break;
        case Kind::HotStart:
        case Kind::HotEnd:
            hot_ = item.kind == Kind::HotStart;
            style_.color = hot_ ? layout_.hotTextColor : layout_.textColor;
            break;
        case Kind::Image: skipOnError([&] { ApplyImageTag(item.text, media_); }); break;
        case Kind::OtherTag: break;
        }
        drawPicturesOnce();
    }

    void drawPicturesOnce()
    {
        if (std::exchange(picturesDrawn_, true))
            return;
        for (const auto& picture : media_) {
            skipOnError([&] { picture->setVisible(true); });
            skipOnError([&] { picture->Draw(surface_); });
        }
    }

    void place(const MarkupItem& run)
    {
        std::string_view rest = run.text;
        int width = textWidth(style_.font, rest);
        std::optional<GoingOn> goingOn;
        while (!rest.empty() && y_ < maxPixels) {
            findLimits();
            if (saturatedSum(y_, lineHeight_) > limit_) {
                cut_ = true;
                return;
            }
            // The glue stays with the hot word wherever that goes, so no word goes on over it.
            if (!goingOn)
                goingOn = run.kind == Kind::Glue ? GoingOn() : wordGoingOn(rest);
            if (run.kind == Kind::Glue || saturatedSum(width, goingOn->width) <= right_ + 1 - x_) {
                draw(rest, Rect::at({x_, y_}, {width, lineHeight_}), run);
                x_ = std::min(saturatedSum(x_, width), maxPixels);
                lineHasText_ = true;
                return;
            }

            const std::string_view line = whatFits(rest, goingOn->text);
            if (line.find_first_not_of(' ') != std::string_view::npos)
                draw(line, {x_, y_, right_, y_ + lineHeight_ + 1}, run);
            newLine();

            const std::string_view after = trimLeadingBlanks(rest.substr(line.size()));
            width -= textWidth(style_.font, rest.substr(0, rest.size() - after.size()));
            rest = after;
        }
    }

    void findLimits()
    {
        const int middle = layout_.boxWidth / 2;
        left_ = layout_.textLeft;
        right_ = rightMargin_;
        for (const auto& picture : media_) {
            if (!meetsRow(*picture, y_) && !meetsRow(*picture, y_ + lineHeight_ - 1))
                continue;
            if (picture->Left() > middle) {
                right_ = picture->Left() - pictureGap;
            } else if (picture->Right() < middle) {
                if (x_ == left_)
                    x_ = picture->Right() + pictureGap;
                left_ = picture->Right() + pictureGap;
            } else {
                y_ = picture->Bottom() + 1;
            }
        }
    }

    static bool meetsRow(const InlineMedia& picture, int row)
    {
        return row >= picture.Top() && row <= picture.Bottom();
    }

    struct GoingOn {
        std::string text;
        int width = 0;
    };

    /// What the runs after the one that ends in `text` add to its last word: a word goes on over tags, up to
    /// a blank or a line break. Past the width of a whole line it is broken anyway.
    [[nodiscard]] GoingOn wordGoingOn(std::string_view text) const
    {
        GoingOn word;
        if (text.ends_with(' '))
            return word;
        for (const MarkupItem& item : following_) {
            if (item.kind == Kind::LineBreak || item.kind == Kind::NoteEnd || item.kind == Kind::Glue)
                break;
            if (item.kind != Kind::Run)
                continue;
            const std::string_view part = item.text.substr(0, item.text.find(' '));
            word.text += part;
            word.width = saturatedSum(word.width, textWidth(style_.font, part));
            if (part.size() < item.text.size() || word.width > rightMargin_ - layout_.textLeft)
                break;
        }
        return word;
    }

    /// The words of `text` that the rest of the line takes, when `goingOn` follows them with no blank
    /// between. Only a word that a whole line cannot hold is broken.
    [[nodiscard]] std::string_view whatFits(std::string_view text, std::string_view goingOn) const
    {
        const bool hasWholeLine = x_ <= layout_.textLeft && right_ >= rightMargin_;
        const LongWords longWords = hasWholeLine ? LongWords::Broken : LongWords::Kept;
        const auto taken = [&](std::string_view words) {
            const BrokenLine line = firstLine(style_.font, words, right_ - x_, longWords);
            const bool fits = x_ < right_ && saturatedSum(x_, textWidth(style_.font, line.shown)) <= right_;
            return fits || hasWholeLine ? std::min(line.length, text.size()) : 0;
        };
        std::size_t length = taken(text);
        // Only the last word of the text goes on, and the text is no longer than this line if that is on it.
        if (length == text.size() && !goingOn.empty())
            length = taken(std::string(text) + std::string(goingOn));
        return text.substr(0, length);
    }

    void draw(std::string_view text, const Rect& area, const MarkupItem& run)
    {
        surface_.hdc().drawText(style_, text, area);
        if (hot_)
            hotPieces_.push_back({area, std::string(run.text)});
    }

    void newLine()
    {
        x_ = left_;
        y_ = std::min(y_ + lineHeight_, maxPixels);
        lineHasText_ = false;
    }

    Surface& surface_;
    const TeachBoxLayout& layout_;
    const InlineMediaList& media_;
    TextStyle style_;
    int lineHeight_;
    int rightMargin_;
    int limit_;

    /// The limits of the line on which a run was last placed.
    int left_;
    int right_;
    int x_;
    int y_;
    bool lineHasText_ = false;
    bool hot_ = false;
    bool picturesDrawn_ = false;
    bool cut_ = false;
    std::vector<HotPiece> hotPieces_;
    /// The markup items after the one in hand.
    std::span<const MarkupItem> following_;
};

} // namespace

RunningText DisplayText(std::string_view text, Surface& surface, const TeachBoxLayout& layout,
                        const InlineMediaList& media, int limit)
{
    const PageFont pageFont = SetFont(surface.hdc(), layout.fontSpec);
    Typesetter typesetter(surface, pageFont.font, layout, media, limit);
    if (media.empty() && text.find('<') == std::string_view::npos)
        typesetter.setPlain(text);
    else
        typesetter.setMarkedUp(text);
    Trace(traceSource, "DisplayText", "hFont Deleted=&h" + hexText(pageFont.handle));
    return std::move(typesetter).finish();
}

} // namespace nelvox
