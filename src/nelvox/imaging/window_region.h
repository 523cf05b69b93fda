#pragma once

#include "nelvox/platform/automation/variant.h"
#include "nelvox/platform/forms/window.h"
#include "nelvox/platform/graphics/region.h"

#include <optional>
#include <string_view>
#include <vector>

namespace nelvox {

class cDIBSection;

/// Cuts windows to the shape of a picture. They are whole again when it is destroyed or given another
/// picture, except those that have been given a newer shape since.
class cDIBSectionRegion : public Object {
public:
    ~cDIBSectionRegion() override;

    /// The shape is every pixel of `surface` that is not `key`.
    void Create(const cDIBSection& surface, Color key);
    void Destroy();
    /// Windows that have the shape keep theirs until they are given it again.
    void Offset(int dx, int dy);
    [[nodiscard]] const std::optional<Region>& region() const { return region_; }

    /// True gives the window the shape. False takes away whatever shape it has, also another region's.
    void setApplied(Window& window, bool applied);
    [[nodiscard]] bool IsApplied(const Window& window) const;
    [[nodiscard]] int AppliedToCount() const { return static_cast<int>(applied_.size()); }
    /// Counted from 1; raises `OutOfRange` for another index.
    [[nodiscard]] WindowHandle hWndForIndex(int index) const;

    /// These raise errors whose source is this class. Loading answers false for bytes that are no region.
    bool Save(std::string_view fileName) const;
    bool LoadFromFile(std::string_view fileName);
    /// `id` is a name or a number. Without a library, the resource is the component's own.
    bool LoadFromResource(const Variant& id, std::string_view library = {});

private:
    struct ShapedWindow {
        WindowHandle handle;
        WeakRef<Window> window;
    };

    bool pbLoadFromByteArray(std::string_view bytes);
    void replaceRegion(std::optional<Region> region);
    void UnapplyAll();

    std::optional<Region> region_;
    std::uint32_t handle_ = 0; ///< Names the region in trace lines.
    std::vector<ShapedWindow> applied_;
};

} // namespace nelvox
