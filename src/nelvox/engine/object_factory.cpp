#include "nelvox/engine/object_factory.h"

#include "nelvox/screens/dialog.h"
#include "nelvox/screens/generic_screen.h"
#include "nelvox/screens/quiz.h"
#include "nelvox/teachbox/teach_box.h"

namespace nelvox {

namespace {

template <typename T>
std::shared_ptr<T> makeFor(EngineServices& engine)
{
    auto object = std::make_shared<T>();
    object->setLibmgr(engine);
    return object;
}

} // namespace

std::shared_ptr<WidgetOwner> ObjectFactory::create(std::string_view type,
                                                   const WeakRef<CommandRegistry>& registry)
{
    if (equalsIgnoringCase(type, "dialog"))
        return makeFor<UIDialog>(engine_);
    if (equalsIgnoringCase(type, "teachbox")) {
        teachBox_ = makeFor<TBoxV2>(engine_);
        gTeachbox = *teachBox_;
        teachBox_->RegisterCommands(*registry);
        return teachBox_;
    }
    if (equalsIgnoringCase(type, "quiz")) {
        auto quiz = makeFor<UIQuizV2>(engine_);
        quiz->RegisterCommands(*registry);
        return quiz;
    }

    auto screen = makeFor<UIContext>(engine_);
    screen->LoadContext(type);
    screen->RegisterCommands(*registry);
    return screen;
}

} // namespace nelvox
