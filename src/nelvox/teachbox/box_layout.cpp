#include "nelvox/teachbox/box_layout.h"

#include "nelvox/core/layout_values.h"
#include "nelvox/imaging/dib_section.h"

namespace nelvox {
namespace {

constexpr int defaultActionTextTop = 3;

int pixelsOr(const XmlElement& meta, std::string_view name, int ifAbsent)
{
    return meta.has(name) ? meta.requiredPixels(name) : ifAbsent;
}

Color requiredColor(const XmlElement& meta, std::string_view name)
{
    const std::string text = meta.requiredAttribute(name);
    return skipOnError([&] { return ParseColor(text); }).value_or(colors::black);
}

} // namespace

void TeachBoxLayout::read(const XmlElement& meta, EngineServices& engine)
{
    const Size background = engine.LoadMedia(meta.requiredAttribute("bkg"), backgroundId)->size();
    boxWidth = background.width;
    engine.LoadMedia(meta.requiredAttribute("actiontextbkg"), actionFrameId);
    engine.LoadMedia(meta.requiredAttribute("actiontexticon"), actionIconId);

    topHeight = meta.requiredPixels("topheight");
    bottomHeight = meta.requiredPixels("bottomheight");
    middleHeight = background.height - topHeight - bottomHeight;

    fontSpec.face = meta.attribute("textfont");
    fontSpec.size = meta.requiredInteger("textsize") * static_cast<double>(gPixelScale);
    fontSpec.bold = meta.requiredBoolean("textbold");
    hotTextColor = requiredColor(meta, "hottextcolor");
    textColor = requiredColor(meta, "textcolor");
    transColor = requiredColor(meta, "transcolor");

    textLeft = zeroLedPixels(meta, "textleft");
    textRight = zeroLedPixels(meta, "textright");
    actionTextLeft = pixelsOr(meta, "actiontextleft", textLeft);
    actionTextRight = pixelsOr(meta, "actiontextright", textRight);
    actionTextTop = zeroLedPixels(meta, "actiontexttop");
    if (actionTextTop == 0)
        actionTextTop = defaultActionTextTop;
    tbatGap = zeroLedPixels(meta, "tbatgap");
    titleRect = {0, 0, boxWidth, meta.requiredPixels("titlebarheight")};

    layoutAttributes.clear();
    for (const auto& [name, value] : meta.attributes())
        layoutAttributes.tryAdd(value, name);
}

} // namespace nelvox
