#include "nelvox/engine/verbs.h"

#include "nelvox/core/trace.h"
#include "nelvox/engine/chapters.h"
#include "nelvox/engine/host_layout.h"
#include "nelvox/engine/orvane_interface.h"
#include "nelvox/platform/system/settings.h"
#include "nelvox/screens/bookmarks.h"
#include "nelvox/screens/generic_screen.h"
#include "nelvox/screens/glossary.h"
#include "nelvox/screens/quiz.h"

#include <algorithm>

namespace nelvox {

namespace {

bool showScreen(OrvaneInterface& engine, std::string_view section)
{
    const auto screen = engine.CreateObject<UIContext>(section);
    try {
        screen->initialize();
    } catch (const Error&) {
        // It is not in the display list, so the host would never take its verbs from it.
        screen->Cleanup();
        throw;
    }
    return true;
}

bool showSplash(OrvaneInterface& engine, const Parameters& /*params*/)
{
    return showScreen(engine, "splash");
}

bool showMainMenu(OrvaneInterface& engine, const Parameters& /*params*/)
{
    return showScreen(engine, "mainmenu");
}

bool showSummary(OrvaneInterface& engine, const Parameters& /*params*/)
{
    return showScreen(engine, "chaptersummary");
}

bool showObjectives(OrvaneInterface& engine, const Parameters& params)
{
    constexpr std::string_view defaultMinutes = "60";
    engine.DisplayManager()->SetGlobal(globals::chapterTime,
                                       params.Count() > 0 ? params.Item(1) : defaultMinutes);
    return showScreen(engine, "chapterobjectives");
}

bool simpleQuiz(OrvaneInterface& engine, const Parameters& params)
{
    const std::string file = params.Item(1).toText();
    engine.CreateObject<UIQuizV2>("quiz")->setData(file);
    return true;
}

bool setPopupText(OrvaneInterface& engine, const Parameters& params)
{
    engine.SetPopupText(params);
    return true;
}

bool showPopupText(OrvaneInterface& engine, const Parameters& params)
{
    engine.ShowPopupText(params);
    return true;
}

bool gotoHowTo(OrvaneInterface& engine, const Parameters& /*params*/)
{
    engine.ExecuteCommand(gotoLessonCommand(howToChapterId(chapterCount(engine))), Nothing);
    return true;
}

bool showGlossary(OrvaneInterface& engine, const Parameters& /*params*/)
{
    UIGlossary().ShowGlossary(engine);
    return true;
}

bool showIndex(OrvaneInterface& engine, const Parameters& /*params*/)
{
    UIGlossary().ShowIndex(engine);
    return true;
}

bool showBookmarks(OrvaneInterface& engine, const Parameters& /*params*/)
{
    UIBookmarks().ShowBookmarks(engine);
    return true;
}

bool setNavButton(OrvaneInterface& engine, const Parameters& params)
{
    return engine.SetNavButton(params);
}

bool removeNavButtons(OrvaneInterface& engine, const Parameters& /*params*/)
{
    engine.RemoveNavButtons();
    return true;
}

bool showTopicMenu(OrvaneInterface& engine, const Parameters& /*params*/)
{
    engine.ExecuteCommand("showtopicmenu", Nothing);
    return false;
}

bool showPageNumber(OrvaneInterface& engine, const Parameters& /*params*/)
{
    showPageNumberText(engine);
    return true;
}

bool setFilterLevel(OrvaneInterface& engine, const Parameters& params)
{
    const std::int16_t level = params.Item(1).toInt16();
    engine.setFilterLevel(level);
    engine.DisplayManager()->SetGlobal(globals::filterLevel, level);
    try {
        SaveSetting(engine.settingsName(), settings::section, settings::filterLevel, std::to_string(level));
    } catch (const Error& error) {
        // The level is in force already, so the menu has to follow it all the same.
        engine.DisplayManager()->reporterror("The learning path cannot be saved. " + error.description());
    }
    Trace("OrvaneInterface.DoCommand", "FilterLevel = " + std::to_string(level));
    engine.DisplayManager()->ReloadIndex();
    engine.ExecuteCommand("[MAINMENU]True", "True");
    return false;
}

struct Verb {
    std::string_view name;
    bool (*run)(OrvaneInterface&, const Parameters&);
};

constexpr Verb verbs[] = {
    {"showsplash", showSplash},         {"showmainmenu", showMainMenu},
    {"simplequiz", simpleQuiz},         {"setpopuptext", setPopupText},
    {"showpopuptext", showPopupText},   {"showsummary", showSummary},
    {"showobjectives", showObjectives}, {"gotohowto", gotoHowTo},
    {"glossary", showGlossary},         {"lessonindex", showIndex},
    {"setnavbutton", setNavButton},     {"removenavbuttons", removeNavButtons},
    {"bookmarks", showBookmarks},       {"goto", showTopicMenu},
    {"showpagenumber", showPageNumber}, {"setfilterlevel", setFilterLevel},
};

} // namespace

void registerEngineVerbs(OrvaneInterface& engine, CommandRegistry& registry)
{
    for (const Verb& verb : verbs)
        registry.addFreeVerbs(engine, {verb.name});
}

bool runEngineVerb(OrvaneInterface& engine, std::string_view verb, const Parameters& params)
{
    const auto* known = std::ranges::find(verbs, lowerCase(verb), &Verb::name);
    if (known != std::end(verbs))
        return known->run(engine, params);

    reportUnhandledCommand(OrvaneInterface::className, verb);
    return false;
}

} // namespace nelvox
