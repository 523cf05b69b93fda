#pragma once

#include "nelvox/core/layout_values.h"
#include "support/input.h"
#include "support/played_title.h"
#include "support/screenshot.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

namespace nelvox::test {

/// A learner in the sample title. The test fails if the player has complained of anything by its end.
class SampleJourney : public testing::Test {
protected:
    ~SampleJourney() override { quit(); }

    /// Starts the player, in place of the one that runs, and goes past the splash screen.
    void startAs(const std::string& user, std::vector<std::pair<std::string, std::string>> globals = {})
    {
        quit();
        title.emplace(sampleTitleFolder(), player::PlayerOptions{user, data.path(), std::move(globals)});
        EXPECT_EQ(where(), "splash");
        title->click("Start");
    }

    void quit()
    {
        if (title) {
            EXPECT_THAT(title->complaints.take(), testing::IsEmpty());
        }
        title.reset();
    }

    /// "splash", "mainmenu", or a page such as "1A:3".
    std::string where()
    {
        const std::string screen = title->screen();
        if (screen == "splash" || screen == "mainmenu")
            return screen;
        return title->global(globals::chapterId) + ":" + title->global(globals::currentPage);
    }

    /// How many pixels of the teach box, as the learner sees it, have the colour of its text.
    int inkInTeachBox()
    {
        const XmlElement style = title->player().engine().layoutSection("teachbox");
        const Color ink = ParseColor(style.requiredAttribute("textcolor"));
        const PixelBuffer seen = screenshot(title->box(host::teachBox));
        const ConstPixelView pixels = seen.view();
        int count = 0;
        for (int y = 0; y < pixels.size.height; ++y) {
            for (int x = 0; x < pixels.size.width; ++x)
                count += pixels.colorAt({x, y}) == ink ? 1 : 0;
        }
        return count;
    }

    void key(int keyCode) { pressKey(title->form(), keyCode); }
    void ctrl(int keyCode) { pressKey(title->form(), keyCode, {.ctrl = true}); }

    /// From the main menu, by way of the chapter's objectives.
    void openTopic(std::string_view chapter, std::string_view topic)
    {
        title->click(chapter);
        title->click(topic);
    }

    /// Clicks that button in the next modal form.
    [[nodiscard]] ModalScript answer(std::string section, std::string button)
    {
        return ModalScript([=, this](Form& modal) { title->clickIn(modal, section, button); });
    }

    TempFolder data;
    std::optional<PlayedTitle> title;
};

inline constexpr std::string_view filesChapter = "Working with files";
inline constexpr std::string_view foldersChapter = "Organising with folders";
inline constexpr std::string_view safetyChapter = "Keeping files safe";

} // namespace nelvox::test
