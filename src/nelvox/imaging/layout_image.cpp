#include "nelvox/imaging/layout_image.h"

#include "nelvox/core/engine_services.h"
#include "nelvox/core/layout_values.h"
#include "nelvox/imaging/png.h"

namespace nelvox {
namespace {

constexpr std::string_view keyColorAttribute = "transparentcolor";

} // namespace

void cImage::initialize(WidgetOwner& newParent, const XmlElement& meta)
{
    setParent(newParent);
    if (const auto src = meta.attribute("src"))
        skipOnError([&] { Load(newParent.libmgr().resolveMediaPath(*src)); });
    X = meta.pixels("x").value_or(0);
    Y = meta.pixels("y").value_or(0);
    setID(meta.attribute("id").value_or(""));

    Transparent = meta.has(keyColorAttribute);
    if (const auto key = colorAttribute(meta, keyColorAttribute); key && picture_)
        setTransparentColor(*key);
}

void cImage::Cleanup()
{
    Widget::Cleanup();
    picture_.reset();
    pngobj.reset();
}

void cImage::Load(std::string_view fPath)
{
    picture_ = parent().libmgr().LoadMedia(fPath);
}

void cImage::Draw(Surface& surface)
{
    if (picture_)
        picture_->PaintPicture(surface.hdc(), {X, Y});
    else if (pngobj)
        pngobj->DrawToDC(surface.hdc(), X, Y);
}

void cImage::DrawPartial(Surface& surface, const Rect& from, Point to) const
{
    picture().PaintPicture(surface.hdc(), to, from);
}

void cImage::setTransparentColor(Color key)
{
    picture().setTransparentColor(key);
}

cDIBSection& cImage::picture() const
{
    if (!picture_)
        throw Error(ErrorCode::ObjectNotSet, "the image has no picture");
    return *picture_;
}

std::shared_ptr<cDIBSection> loadKeyedPicture(EngineServices& engine, std::string_view mediaRef,
                                              const XmlElement& meta)
{
    auto picture = engine.LoadMedia(mediaRef);
    if (const auto key = meta.attribute(keyColorAttribute))
        picture->setTransparentColor(ParseColor(*key));
    return picture;
}

} // namespace nelvox
