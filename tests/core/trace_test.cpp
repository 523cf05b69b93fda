#include "nelvox/core/trace.h"
#include "nelvox/platform/forms/form.h"
#include "nelvox/platform/system/component.h"
#include "nelvox/platform/system/files.h"

#include "support/application.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

namespace nelvox::test {
namespace {

using testing::ElementsAre;
using testing::MatchesRegex;

struct Viewer {
    explicit Viewer(int mark)
    {
        requireApplication();
        window = std::make_shared<Form>("viewer");
        window->setProperty(TraceViewerProperty, mark);
        window->setWindowProcedure([this](Form&, const WindowMessage& message) {
            if (message.uMsg == MessageId::CopyData)
                lines.emplace_back(message.data);
            return 0;
        });
    }

    std::vector<std::string> lines;
    std::shared_ptr<Form> window;
};

TEST(Trace, SendsAHeaderAndEachTextLikeValueAsAnsi)
{
    const Viewer impostor(2);
    const Viewer viewer(1);
    FindTracer();

    Trace("café", Nothing, 5, VariantArray{1}, true);

    EXPECT_THAT(viewer.lines,
                ElementsAre(MatchesRegex("NELVOXV2: [0-9]+: [0-9]+: [0-9]{8} [0-9]{6}: caf\xE9\t5\tTrue\t")));
    EXPECT_THAT(impostor.lines, ElementsAre());
}

TEST(Trace, AViewerThatStartsLaterIsNotLookedFor)
{
    Trace("first");
    const Viewer late(1);

    Trace("second");

    EXPECT_THAT(late.lines, ElementsAre());
}

TEST(Trace, TheDeleteRequestRemovesTheErrorLog)
{
    const TempFolder folder;
    setComponentFolder(folder.path());
    const std::string log = folder.write("NELVOXV2_ErrorLog.txt", "old");

    Trace("$$DELETE");

    EXPECT_FALSE(fileExists(log));
}

} // namespace
} // namespace nelvox::test
