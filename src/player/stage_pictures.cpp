#include "player/stage_pictures.h"

#include "nelvox/imaging/dib_section.h"
#include "nelvox/teachbox/teach_box.h"

namespace nelvox::player {

namespace {

/// Belongs to one page, and so stays out of the engine's cache, which would keep a whole title's pictures.
class Picture final : public InlineMedia {
public:
    /// The parameters are an id, a path, x, y and, optionally, whether magenta is transparent.
    Picture(const Parameters& params, const DisplayManager& display)
        : origin_{params.pixels(3), params.pixels(4)}
    {
        setID(params.Item(1).toText());
        bitmap_.CreateFromFile(display.resolveMediaPath(params.Item(2).toText()));
        if (params.Count() >= 5 && params.Item(5).isTrue())
            bitmap_.setTransparentColor(colors::magenta);
    }

    void Draw(Surface& surface) override { bitmap_.PaintPicture(surface.hdc(), origin_); }
    [[nodiscard]] bool Visible() const override { return visible_; }
    void setVisible(bool visible) override { visible_ = visible; }

    [[nodiscard]] int Left() const override { return origin_.x; }
    [[nodiscard]] int Top() const override { return origin_.y; }
    [[nodiscard]] int Right() const override { return origin_.x + bitmap_.width() - 1; }
    [[nodiscard]] int Bottom() const override { return origin_.y + bitmap_.height() - 1; }
    void setLeft(int left) override { origin_.x = left; }
    void setTop(int top) override { origin_.y = top; }

private:
    cDIBSection bitmap_;
    Point origin_;
    bool visible_ = false;
};

} // namespace

void StagePictures::RegisterCommands(CommandRegistry& registry)
{
    registry.addFreeVerbs(*this, {"SetBackground", "SetImage", "ShowImage", "AddMedia"});
}

bool StagePictures::DoCommand(std::string_view cmd, const Variant& values)
{
    // These two take one text, commas and all.
    if (equalsIgnoringCase(cmd, "SetBackground")) {
        const std::string path = values.getIf<std::string>() ? values.toText() : "";
        display_.setBackground(path.empty() ? nullptr : display_.libmgr().LoadMedia(path));
        return true;
    }
    if (equalsIgnoringCase(cmd, "ShowImage")) {
        display_.zorderlist().Item(values.toText())->setVisible(true);
        display_.setNeedcomp(true);
        return true;
    }

    const auto params = readParameters("StagePictures", values);
    if (!params)
        return false;
    if (equalsIgnoringCase(cmd, "SetImage"))
        setImage(*params);
    else
        addMedia(*params);
    return true;
}

void StagePictures::setImage(const Parameters& params)
{
    const auto picture = std::make_shared<Picture>(params, display_);
    WidgetList& displayList = display_.zorderlist();
    if (displayList.findAs<Picture>(picture->ID()))
        displayList.Remove(picture->ID());
    displayList.Add(picture, picture->ID());
    display_.setNeedcomp(true);
}

void StagePictures::addMedia(const Parameters& params)
{
    gTeachbox->AddMedia(std::make_shared<Picture>(params, display_));
}

} // namespace nelvox::player
