#pragma once

#include "nelvox/platform/graphics/geometry.h"

#include <QRect>
#include <QString>

#include <string_view>

namespace nelvox {

[[nodiscard]] inline QString toQt(std::string_view text)
{
    return QString::fromUtf8(text.data(), std::ssize(text));
}

[[nodiscard]] inline QPoint toQt(Point point)
{
    return {point.x, point.y};
}

[[nodiscard]] inline QSize toQt(Size size)
{
    return {size.width, size.height};
}

[[nodiscard]] inline QRect toQt(const Rect& area)
{
    return {toQt(area.origin()), toQt(area.size())};
}

[[nodiscard]] inline Point fromQt(QPoint point)
{
    return {point.x(), point.y()};
}

[[nodiscard]] inline Rect fromQt(const QRect& area)
{
    return Rect::at(fromQt(area.topLeft()), {area.width(), area.height()});
}

} // namespace nelvox
