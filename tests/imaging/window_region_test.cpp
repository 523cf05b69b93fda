#include "nelvox/imaging/dib_section.h"
#include "nelvox/imaging/window_region.h"
#include "nelvox/platform/forms/form.h"
#include "nelvox/platform/system/component.h"
#include "support/application.h"
#include "support/sketch.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

namespace nelvox::test {
namespace {

using testing::AllOf;
using testing::Property;
using testing::Throws;

auto raises(int number, const testing::Matcher<std::string>& description)
{
    return Throws<Error>(AllOf(Property(&Error::number, number), Property(&Error::description, description),
                               Property(&Error::source, "NELVOXV2.cDIBSectionRegion")));
}

class WindowRegion : public testing::Test {
protected:
    WindowRegion()
    {
        requireApplication();
        picture.CreateFromPicture(pixelsOf({"m..", "m.."}));
        region.Create(picture, colors::magenta);
    }

    static std::shared_ptr<Form> newWindow() { return std::make_shared<Form>("window"); }

    const Region shape{{1, 0, 3, 2}};
    cDIBSection picture;
    cDIBSectionRegion region;
    TempFolder folder;
};

TEST_F(WindowRegion, ListsEachWindowOnceUntilItsShapeIsTakenAway)
{
    const auto a = newWindow();
    const auto b = newWindow();
    for (const auto& window : {a, b, a})
        region.setApplied(*window, true);
    EXPECT_EQ(region.AppliedToCount(), 2);
    EXPECT_EQ(a->shape(), shape);

    region.setApplied(*a, false);
    EXPECT_EQ(a->shape(), std::nullopt);
    EXPECT_FALSE(region.IsApplied(*a));
    EXPECT_EQ(region.hWndForIndex(1), b->hwnd());
    EXPECT_THROW(static_cast<void>(region.hWndForIndex(2)), Error);
}

TEST_F(WindowRegion, NewPictureMakesItsWindowsWholeAlsoWhenOneHasGone)
{
    const auto window = newWindow();
    region.setApplied(*newWindow(), true);
    region.setApplied(*window, true);
    region.Create(picture, colors::white);
    EXPECT_EQ(window->shape(), std::nullopt);
    EXPECT_EQ(region.AppliedToCount(), 0);
}

TEST_F(WindowRegion, ReleasingTakesAwayItsOwnShapeButNotANewerOne)
{
    const auto window = newWindow();
    region.setApplied(*window, true);
    {
        cDIBSectionRegion newer;
        newer.Create(picture, colors::magenta);
        newer.setApplied(*window, true);
        region.Destroy();
        EXPECT_EQ(window->shape(), shape);
    }
    EXPECT_EQ(window->shape(), std::nullopt);
}

TEST_F(WindowRegion, OffsetShowsOnlyWhenTheShapeIsGivenAgain)
{
    const auto window = newWindow();
    region.setApplied(*window, true);
    region.Offset(10, 20);
    EXPECT_EQ(window->shape(), shape);
    region.setApplied(*window, true);
    EXPECT_EQ(window->shape(), Region({11, 20, 13, 22}));
}

TEST_F(WindowRegion, IsSavedToAndLoadedFromAFile)
{
    const std::string path = folder.write("shape.rgn", "not a region");
    cDIBSectionRegion loaded;
    EXPECT_FALSE(loaded.LoadFromFile(path));
    EXPECT_THAT([&] { loaded.Save(path); }, raises(26010, "No region to save"));
    EXPECT_THAT([&] { loaded.LoadFromFile(folder.path("none")); }, raises(53, testing::HasSubstr("none")));

    EXPECT_TRUE(region.Save(path));
    EXPECT_TRUE(loaded.LoadFromFile(path));
    EXPECT_EQ(loaded.region(), shape);
}

TEST_F(WindowRegion, IsLoadedFromResourcesByNumberOrName)
{
    const std::string library = folder.write("art.dll", "");
    folder.write("art.dll.resources/#7", Region({0, 0, 7, 7}).toBytes());
    folder.write("NELVOXV2.resources/OWN", shape.toBytes());
    setComponentFolder(folder.path());

    EXPECT_TRUE(region.LoadFromResource(7, library));
    EXPECT_EQ(region.region(), Region({0, 0, 7, 7}));
    EXPECT_TRUE(region.LoadFromResource("own"));
    EXPECT_EQ(region.region(), shape);

    EXPECT_THAT([&] { region.LoadFromResource(7, folder.path("none.dll")); },
                raises(26013, "Can't open DLL for Resource Access"));
    EXPECT_THAT([&] { region.LoadFromResource("../art.dll", library); },
                raises(26014, "Resource with ID ../art.dll could not be found"));
}

} // namespace
} // namespace nelvox::test
