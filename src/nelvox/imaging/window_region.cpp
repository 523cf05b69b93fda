#include "nelvox/imaging/window_region.h"

#include "nelvox/core/trace.h"
#include "nelvox/imaging/dib_section.h"
#include "nelvox/platform/automation/conversions.h"
#include "nelvox/platform/automation/text.h"
#include "nelvox/platform/system/component.h"
#include "nelvox/platform/system/files.h"
#include "nelvox/platform/system/resources.h"

namespace nelvox {
namespace {

constexpr std::string_view className = "cDIBSectionRegion";

constexpr int noRegionToSave = 26010;
constexpr int libraryNotOpened = 26013;
constexpr int resourceNotFound = 26014;

[[noreturn]] void fail(int number, const std::string& description)
{
    throw Error(number, description, std::string(componentName) + '.' + std::string(className));
}

template <typename Step>
auto withOwnErrorSource(Step step)
{
    try {
        return step();
    } catch (const Error& error) {
        fail(error.number(), error.description());
    }
}

std::string handleText(std::uint32_t handle)
{
    return "0x" + hexText(handle);
}

} // namespace

cDIBSectionRegion::~cDIBSectionRegion()
{
    Destroy();
}

void cDIBSectionRegion::Create(const cDIBSection& surface, Color key)
{
    replaceRegion(Region::withoutColor(surface.hDib(), key));
    Trace(className, "CreateRectRgn " + handleText(handle_));
}

void cDIBSectionRegion::replaceRegion(std::optional<Region> region)
{
    static std::uint32_t lastHandle = 0;

    Destroy();
    region_ = std::move(region);
    if (region_)
        handle_ = ++lastHandle;
}

void cDIBSectionRegion::Destroy()
{
    UnapplyAll();
    if (region_)
        Trace(className, "Deleting Rgn " + handleText(handle_));
    region_.reset();
    handle_ = 0;
}

void cDIBSectionRegion::UnapplyAll()
{
    for (const auto& [handle, window] : std::exchange(applied_, {})) {
        Trace(className, "Unapply hWnd " + handleText(handle));
        if (window && window->shapedBy.get() == this)
            window->setShape(std::nullopt);
    }
}

void cDIBSectionRegion::Offset(int dx, int dy)
{
    if (region_)
        region_->translate({dx, dy});
}

void cDIBSectionRegion::setApplied(Window& window, bool applied)
{
    if (!applied)
        std::erase_if(applied_, [&](const ShapedWindow& entry) { return entry.handle == window.hwnd(); });
    else if (!IsApplied(window))
        applied_.push_back({window.hwnd(), window});

    window.shapedBy = *this;
    window.setShape(applied ? region_ : std::nullopt);
    Trace(className, (applied ? "SetWindowRgn hwnd=" : "Remove WindowRgn hwnd=") + handleText(window.hwnd()),
          "hRgn=" + handleText(handle_));
}

bool cDIBSectionRegion::IsApplied(const Window& window) const
{
    return std::ranges::find(applied_, window.hwnd(), &ShapedWindow::handle) != applied_.end();
}

WindowHandle cDIBSectionRegion::hWndForIndex(int index) const
{
    if (index < 1 || index > AppliedToCount())
        throw Error(ErrorCode::OutOfRange);
    return applied_[index - 1].handle;
}

bool cDIBSectionRegion::Save(std::string_view fileName) const
{
    if (!region_)
        fail(noRegionToSave, "No region to save");
    withOwnErrorSource([&, bytes = region_->toBytes()] { replaceFile(fileName, bytes); });
    return true;
}

bool cDIBSectionRegion::LoadFromFile(std::string_view fileName)
{
    return pbLoadFromByteArray(withOwnErrorSource([&] { return readFile(fileName); }));
}

bool cDIBSectionRegion::LoadFromResource(const Variant& id, std::string_view library)
{
    const auto resources = library.empty() ? ResourceLibrary::ofComponent() : ResourceLibrary::open(library);
    if (!resources)
        fail(libraryNotOpened, "Can't open DLL for Resource Access");

    const std::string idText = id.toText();
    const std::string name = parseNumber(idText) ? '#' + idText : idText;
    if (!resources->contains(name))
        fail(resourceNotFound, "Resource with ID " + idText + " could not be found");
    const auto bytes = resources->read(name);
    if (!bytes)
        fail(resourceNotFound, "Cannot access data for resource with ID " + idText + " could not be found");
    return pbLoadFromByteArray(*bytes);
}

bool cDIBSectionRegion::pbLoadFromByteArray(std::string_view bytes)
{
    replaceRegion(Region::fromBytes(bytes));
    Trace(className, "pbLoadFromByteArray", "ExtCreateRegion " + handleText(handle_));
    return region_.has_value();
}

} // namespace nelvox
