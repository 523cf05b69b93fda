#pragma once

#include "nelvox/platform/automation/object.h"
#include "nelvox/platform/graphics/pixels.h"
#include "nelvox/platform/graphics/text_layout.h"

#include <functional>
#include <string_view>
#include <utility>

namespace nelvox {

/// How a copied pixel combines with the one under it.
enum class RasterOp {
    Copy = 0xCC0020,
    And = 0x8800C6,
    Or = 0xEE0086,
    Xor = 0x660046,
    NotCopy = 0x330008,
};

struct Pen {
    Color color = colors::black;
    int width = 1;
};

/// Pixels, and the means to draw on them. Everything is clipped, at the source as at the destination, so
/// an empty context simply ignores what is drawn. Shapes have hard edges.
class DeviceContext {
public:
    DeviceContext() = default;
    explicit DeviceContext(PixelBuffer pixels) : buffer_(std::move(pixels)) {}

    /// Swaps in other pixels, and returns those it had. The text style and the change listener stay.
    PixelBuffer setPixels(PixelBuffer pixels) { return std::exchange(buffer_, std::move(pixels)); }

    [[nodiscard]] bool empty() const { return buffer_.empty(); }
    [[nodiscard]] Size size() const { return buffer_.size(); }
    [[nodiscard]] Rect bounds() const { return Rect::at({}, size()); }
    [[nodiscard]] ConstPixelView pixels() const { return buffer_.view(); }

    /// The part of `area` that lies inside the context, for writing to directly.
    [[nodiscard]] PixelView edit(const Rect& area);

    /// Told of each area that is about to change, so that a window presents no more than that.
    void setChangeListener(std::function<void(const Rect&)> listener) { changing_ = std::move(listener); }

    /// `source` may be this context's own pixels, also where the areas overlap.
    void copy(Point to, ConstPixelView source, const Rect& from, RasterOp op = RasterOp::Copy);
    /// Leaves out the source pixels that are exactly `key`.
    void copyKeyed(Point to, ConstPixelView source, const Rect& from, Color key);
    void drawImage(Point to, const AlphaImage& image);
    /// Each channel becomes the mix of `color` and what was there, rounded to the nearest value.
    void blendMask(Point to, const CoverageMask& mask, Color color);

    void fill(const Rect& area, Color color);
    /// One pixel wide; `to` itself is not drawn.
    void line(Point from, Point to, Color color);
    /// The pen is centred on the outermost pixels of `area`.
    void rectangle(const Rect& area, Pen outline, Color inside);
    /// `corner` is the width and height of the ellipse that rounds each corner.
    void roundedRectangle(const Rect& area, int corner, Pen outline, Color inside);

    /// One line, with the top left corner of its cell at `to`.
    void textOut(const TextStyle& style, Point to, std::string_view line);
    /// Set as `measureText` sets it, and clipped to `area`.
    void drawText(const TextStyle& style, std::string_view text, const Rect& area, TextFormat format = {});

    /// The style for text whose drawer has none of its own. It starts as bold 10-point sans, black on white.
    TextStyle textStyle = defaultTextStyle();

private:
    static TextStyle defaultTextStyle();

    template <typename Combine>
    void transfer(Point to, ConstPixelView source, const Rect& from, Combine combine);

    PixelBuffer buffer_;
    std::function<void(const Rect&)> changing_;
};

/// Anything that can be drawn on: a form, a picture box or a bitmap.
class Surface : public virtual Object {
public:
    [[nodiscard]] virtual DeviceContext& hdc() = 0;
};

} // namespace nelvox
