#pragma once

#include "nelvox/platform/graphics/device_context.h"
#include "nelvox/teachbox/inline_media.h"

#include <string>
#include <utility>

namespace nelvox::test {

/// An inline picture of one colour.
class Block : public InlineMedia {
public:
    static constexpr Color color = rgb(0, 200, 200);

    Block(std::string id, const Rect& area) : area(area) { setID(std::move(id)); }

    [[nodiscard]] int Left() const override { return area.left; }
    [[nodiscard]] int Top() const override { return area.top; }
    [[nodiscard]] int Right() const override { return area.right - 1; }
    [[nodiscard]] int Bottom() const override { return area.bottom - 1; }
    void setLeft(int left) override { area = Rect::at({left, area.top}, area.size()); }
    void setTop(int top) override { area = Rect::at({area.left, top}, area.size()); }

    void setVisible(bool visible) override { shown = visible; }
    void Cleanup() override { ++cleanups; }
    void Draw(Surface& surface) override
    {
        ++draws;
        if (shown)
            surface.hdc().fill(area, color);
    }

    Rect area;
    bool shown = false;
    int draws = 0;
    int cleanups = 0;
};

} // namespace nelvox::test
