#pragma once

#include "nelvox/core/widget_owner.h"

#include <memory>
#include <string_view>

namespace nelvox {

class cPNG;

/// The bullet points of a chapter summary, each under the one before it. They are modelled on the layout's
/// `summarypoints` element.
class SummaryPoints {
public:
    /// Adds the widgets "bullet<n>" and "SummaryPoint<n>" to the screen. Raises an error for a position that
    /// the element lacks.
    void add(WidgetOwner& screen, std::string_view text);
    void releaseBullet() { bulletPicture_.reset(); }

private:
    std::shared_ptr<cPNG> bulletPicture_;
    int summaryPointCount_ = 0;
    int nextPointTop_ = 0;
};

} // namespace nelvox
