#pragma once

#include "nelvox/platform/forms/window.h"
#include "nelvox/platform/graphics/font.h"

#include <string>
#include <string_view>

namespace nelvox {

/// A control that the toolkit draws, in a font of its own.
class TextControl : public Window {
public:
    [[nodiscard]] const Font& font() const { return font_; }
    void setFont(Font font);

protected:
    explicit TextControl(std::unique_ptr<WindowPeer> peer);

private:
    Font font_;
};

/// Indexes count from 0; one outside the list raises `OutOfRange`.
class ListBox : public TextControl {
public:
    static constexpr int noSelection = -1;

    explicit ListBox(std::string name);

    void Clear();
    void AddItem(std::string_view text);
    [[nodiscard]] int ListCount() const;
    [[nodiscard]] std::string List(int index) const;

    [[nodiscard]] int ItemData(int index) const;
    void setItemData(int index, int data);

    /// Setting another index raises `Click`.
    [[nodiscard]] int ListIndex() const;
    void setListIndex(int index);
    /// The selected entry, or an empty text.
    [[nodiscard]] std::string Text() const;

    /// The first entry in view. The list scrolls no further than to its last page.
    [[nodiscard]] int TopIndex() const;
    void setTopIndex(int index);

    Event<> Click;
    Event<> DblClick;
};

class TextBox : public TextControl {
public:
    explicit TextBox(std::string name);

    [[nodiscard]] std::string Text() const;
    void setText(std::string_view text);

    Event<> Change;
};

} // namespace nelvox
