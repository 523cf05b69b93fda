#include "nelvox/teachbox/teach_box.h"

#include "nelvox/core/text_helpers.h"
#include "nelvox/platform/system/files.h"
#include "nelvox/teachbox/hot_word_popup.h"
#include "nelvox/teachbox/lesson_text.h"
#include "nelvox/teachbox/page_composer.h"
#include "nelvox/widgets/image_button.h"
#include "nelvox/widgets/layout_text.h"
#include "nelvox/widgets/option_menu.h"

#include <utility>

namespace nelvox {
namespace {

constexpr MouseRules mouseRules{.moves = MouseRules::Moves::ToAll,
                                .coordinates = MouseRules::Coordinates::Kept,
                                .failedRelease = MouseRules::FailedRelease::Taken};

std::shared_ptr<Widget> makeWidget(std::string_view tag)
{
    if (tag == "button")
        return std::make_shared<UIButtonV2>();
    if (tag == "smoothtext")
        return std::make_shared<UITextV2>();
    return nullptr;
}

bool isMenuForMode(const XmlElement& meta, const EngineServices& engine)
{
    return meta.tagName() == "optionmenu" && equalsIgnoringCase(meta.attribute("id").value_or(""),
                                                                engine.TopicMode() ? "TopicMode" : "Default");
}

} // namespace

WeakRef<TBoxV2> gTeachbox;

TBoxV2::TBoxV2() : mouse_(zlist(), mouseRules)
{
    setID("Teachbox");
}

void TBoxV2::initialize()
{
    buildFailure_.reset();
    try {
        build();
    } catch (const Error& error) {
        buildFailure_.emplace(error.number(), "The teach box could not be built. " + error.description());
        throw *buildFailure_;
    }
}

void TBoxV2::build()
{
    bindControl();
    const XmlElement meta = libmgr().GetLayoutMeta("/interface/teachbox");
    if (!meta)
        throw Error(ErrorCode::ObjectNotSet, "the layout has no section \"teachbox\"");
    layout_.read(meta, libmgr());

    const OnFailure onFailure = zlist().empty() ? OnFailure::Raise : OnFailure::Skip;
    zlist().Cleanup();
    for (const XmlElement& child : meta.children())
        addChild(child, onFailure);
}

void TBoxV2::bindControl()
{
    PictureBox& box = libmgr().hostBox(host::teachBox);
    box.setScaleMode(Unit::Pixels);
    control_ = box;
    controlEvents_.clear();
    controlEvents_.add(box.MouseDown, *this, &TBoxV2::onMouseDown);
    controlEvents_.add(box.MouseMove, *this, &TBoxV2::onMouseMove);
    controlEvents_.add(box.MouseUp, *this, &TBoxV2::onMouseUp);
    controlEvents_.add(box.Paint, *this, &TBoxV2::onPaint);
}

void TBoxV2::addChild(const XmlElement& meta, OnFailure onFailure)
{
    if (const auto widget = makeWidget(meta.tagName())) {
        run(onFailure, [&] { widget->initialize(*this, meta); });
        run(onFailure, [&] { zlist().Add(widget, widget->ID()); });
    } else if (isMenuForMode(meta, libmgr())) {
        optionMenu_ = std::make_shared<UIOptionMenuV2>();
        run(onFailure, [&] { optionMenu()->initialize(*this, meta); });
    }
}

void TBoxV2::Cleanup()
{
    // The registry may be the last owner.
    const auto alive = keepAlive();
    skipOnError([this] { libmgr().UnregisterCommands(*this); });
    setLibmgr(nullptr);

    UIObjects.Cleanup();
    if (const auto menu = std::exchange(optionMenu_, nullptr))
        skipOnError([&] { menu->Cleanup(); });
    if (const auto definition = std::exchange(definition_, nullptr)) {
        // Nothing would be left to close it.
        hideDefinition();
        definition->Cleanup();
    }

    lastPageParams_ = Nothing;
    controlEvents_.clear();
    control_.reset();
    composed_.reset();
    shown_.reset();
    collapsed_.reset();
    layout_.layoutAttributes.clear();

    zlist().Cleanup();
    mouse_.reset();
    hotkeys().clear();
    for (const auto& media : std::exchange(inlineMedia_, std::nullopt).value_or(InlineMediaList()))
        skipOnError([&] { media->Cleanup(); });
}

bool TBoxV2::Visible() const
{
    return control_->Visible();
}

int TBoxV2::Left() const
{
    return control_->pixelBounds().left;
}

int TBoxV2::Top() const
{
    return control_->pixelBounds().top;
}

int TBoxV2::height() const
{
    return collapsed_ ? collapsed_->picture.height() : pageBottom_;
}

WeakRef<Canvas> TBoxV2::Host() const
{
    return control_ ? WeakRef<Canvas>(*control_) : nullptr;
}

bool TBoxV2::NextEnabled() const
{
    return zlist().Item("Next")->Enabled();
}

bool TBoxV2::BackEnabled() const
{
    return zlist().Item("Back")->Enabled();
}

std::string TBoxV2::findText(std::string_view theKey, std::string_view which)
{
    return lessonText(theKey, which).value_or(missingText(theKey));
}

std::optional<std::string> TBoxV2::lessonText(std::string_view key, std::string_view which)
{
    if (which.empty())
        which = GetDisplayGlobal(globals::audioMute).isTrue() ? "C" : "M";
    if (tbAllTextC.empty())
        loadLessonQTX();

    std::string_view body = lessonRecord(which == "C" ? tbAllTextC : tbAllTextM, key);
    if (body.empty() && which == "M")
        body = lessonRecord(tbAllTextC, key);
    return body.empty() ? std::nullopt : std::optional<std::string>(body);
}

void TBoxV2::loadLessonQTX()
{
    const std::string path = libmgr().resolveMediaPath("$QTX");
    skipOnError([&] {
        tbAllTextC = readLessonText(path);
        tbAllTextM = readLessonText(mVariantPath(path));
    });
}

void TBoxV2::unloadLessonTexts()
{
    tbAllTextC.clear();
    tbAllTextM.clear();
}

void TBoxV2::AddMedia(std::shared_ptr<InlineMedia> media)
{
    if (inlineMedia_ && media)
        inlineMedia_->tryAdd(media, media->ID());
}

void TBoxV2::RemoveMedia()
{
    inlineMedia_.emplace();
}

void TBoxV2::RemoveMedia(std::string_view mediaID)
{
    if (inlineMedia_)
        inlineMedia_->tryRemove(mediaID);
}

std::shared_ptr<UIOptionMenuV2> TBoxV2::optionMenu() const
{
    if (!optionMenu_)
        throw Error(ErrorCode::ObjectNotSet, "the teach box has no option menu");
    return optionMenu_;
}

bool TBoxV2::ShowOptions(const Parameters& params)
{
    if (Visible()) {
        const auto anchor = zlist().itemAs<UIButtonV2>("Options");
        optionMenu()->Draw(Left() + anchor->Left(), Top() + anchor->Top(), anchor->height);
    } else {
        optionMenu()->Draw(params.pixels(1), params.pixels(2), 0);
    }
    return true;
}

void TBoxV2::HideOptions()
{
    if (optionMenu_)
        optionMenu()->Hide();
}

void TBoxV2::showDefinition(std::string term, Rect word)
{
    const auto alive = keepAlive();
    const auto popup = std::make_shared<UIHotwordPopup>();
    definition_ = popup;
    popup->setLibmgr(libmgr());
    popup->setHotword(std::move(term));
    popup->ShowPopup(Top() + word.top, Top() + word.bottom, *this);
}

} // namespace nelvox
