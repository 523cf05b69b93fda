#pragma once

#include "nelvox/core/widget.h"
#include "nelvox/imaging/dib_section.h"

#include <memory>
#include <string_view>

namespace nelvox {

class cPNG;

/// The layout's `image`: a picture of the engine's cache, drawn at a position. Other widgets hold their
/// pictures in one too.
class cImage : public Widget {
public:
    /// Never fails: what the element lacks keeps its default.
    void initialize(WidgetOwner& newParent, const XmlElement& meta) override;
    void Cleanup() override;

    /// Takes the picture from the cache of the parent's engine.
    void Load(std::string_view fPath);

    /// Draws `pngobj` if there is no picture at all.
    void Draw(Surface& surface) override;
    /// Draws the part `from` of the picture. These raise `ObjectNotSet` if there is none.
    void DrawPartial(Surface& surface, const Rect& from, Point to) const;
    void DrawPartial(Surface& surface, const Rect& from) const { DrawPartial(surface, from, {X, Y}); }

    /// 0 without a picture.
    [[nodiscard]] int width() const { return picture_ ? picture_->width() : 0; }
    [[nodiscard]] int height() const { return picture_ ? picture_->height() : 0; }
    [[nodiscard]] const std::shared_ptr<cDIBSection>& DIBSection() const { return picture_; }

    /// The picture is shared, so this holds for every user of its file.
    void setTransparentColor(Color key);

    int X = 0;
    int Y = 0;
    std::shared_ptr<cPNG> pngobj;
    /// Whether the element gave a key colour.
    bool Transparent = false;

private:
    [[nodiscard]] cDIBSection& picture() const;

    std::shared_ptr<cDIBSection> picture_;
};

/// Loads the picture of a widget's element into the cache, and gives it the element's `transparentcolor`.
std::shared_ptr<cDIBSection> loadKeyedPicture(EngineServices& engine, std::string_view mediaRef,
                                              const XmlElement& meta);

} // namespace nelvox
