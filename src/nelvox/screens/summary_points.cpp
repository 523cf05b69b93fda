#include "nelvox/screens/summary_points.h"

#include "nelvox/core/engine_services.h"
#include "nelvox/imaging/layout_image.h"
#include "nelvox/imaging/png.h"
#include "nelvox/widgets/layout_text.h"

namespace nelvox {

void SummaryPoints::add(WidgetOwner& screen, std::string_view text)
{
    const EngineServices& engine = screen.libmgr();
    XmlElement meta = engine.GetLayoutMeta("//chaptersummary/summarypoints").cloneNode();
    if (!bulletPicture_) {
        bulletPicture_ = std::make_shared<cPNG>();
        const std::string source = meta.requiredAttribute("bulletsrc");
        skipOnError([&] { bulletPicture_->LoadPNGFile(engine.resolveMediaPath(source)); });
    }

    const auto bullet = std::make_shared<cImage>();
    bullet->pngobj = bulletPicture_;
    bullet->X = meta.requiredPixels("x");
    bullet->Y = summaryPointCount_ == 0 ? meta.requiredPixels("y") : nextPointTop_;
    const std::string number = std::to_string(++summaryPointCount_);
    bullet->setID("bullet" + number);

    const int left = bullet->X + meta.requiredPixels("textoffsetx");
    const int top = bullet->Y + meta.requiredPixels("textoffsety");
    const std::string width = meta.attribute("textwidth").value_or("");
    meta.setText(text);
    meta.setAttribute("id", "SummaryPoint" + number);
    meta.setAttribute("location", std::to_string(left) + "," + std::to_string(top) + "," + width + ",-1");

    const auto point = std::make_shared<UITextV2>();
    point->initialize(screen, meta);
    nextPointTop_ =
        roundToPixels(saturatedSum(point->EstimatedBottom(*engine.stage()), meta.requiredPixels("margin")));

    screen.zlist().Add(bullet, bullet->ID());
    screen.zlist().Add(point, point->ID());
}

} // namespace nelvox
