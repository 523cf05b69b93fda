#include "nelvox/screens/glossary.h"

#include "nelvox/chrome/blank_form.h"
#include "nelvox/chrome/title_bar.h"
#include "nelvox/core/surfaces.h"
#include "nelvox/imaging/layout_image.h"
#include "nelvox/platform/forms/application.h"
#include "nelvox/screens/run_time_control.h"
#include "nelvox/widgets/link_text.h"

namespace nelvox {
namespace {

XmlElement requiredSection(const EngineServices& engine, std::string_view tag)
{
    if (XmlElement section = engine.layoutSection(tag))
        return section;
    throw Error(ErrorCode::ObjectRequired, "the layout has no section \"" + std::string(tag) + "\"");
}

std::string lowered(const std::string& location, int distance)
{
    auto fields = split(location, ",");
    if (fields.size() < 2)
        throw Error(ErrorCode::OutOfRange, "location \"" + location + "\"");
    fields[1] = std::to_string(Variant(fields[1]).toInt16() + distance);

    std::string result = fields.front();
    for (std::size_t field = 1; field < fields.size(); ++field)
        result += "," + fields[field];
    return result;
}

/// Moves the section's children down in the layout document itself, which remembers that it was done.
void makeRoomForTitlebar(XmlElement section, int height)
{
    if (section.has("adjusted"))
        return;
    section.setAttribute("adjusted", "Y");
    for (XmlElement& child : section.children()) {
        if (const auto y = child.attribute("y"))
            child.setAttribute("y", numberText(Variant(*y).toNumber() + height));
        else if (const auto location = child.attribute("location"))
            child.setAttribute("location", lowered(*location, height));
    }
}

} // namespace

UIGlossary::~UIGlossary()
{
    Cleanup();
}

void UIGlossary::ShowGlossary(EngineServices& libRef)
{
    setLibmgr(libRef);
    libRef.DisplayManager()->SetGlobal(globals::hotWordDefinition, "");
    show(Mode::Glossary);
}

void UIGlossary::ShowIndex(EngineServices& libRef)
{
    setLibmgr(libRef);
    show(Mode::Index);
}

void UIGlossary::show(Mode mode)
{
    const auto alive = keepAlive();
    mode_ = mode;
    lastTerm_.clear();
    const std::string_view tag = mode == Mode::Glossary ? "glossary" : "index";
    const XmlElement section = requiredSection(libmgr(), tag);

    makeForm();
    if (libmgr().UsingTitlebar()) {
        makeRoomForTitlebar(section, gTitlebar->height());
        addTitlebar();
    }
    libmgr().loadLayout(tag, *this, zlist(), hotkeys());
    if (screenTitlebar_)
        lowerBackground();
    // The inside only: the layout is no larger than that, and a desktop's frame may lie around it.
    const Form& host = libmgr().mainForm();
    frm_->setPixelBounds(Rect::at(Point{} - host.screenToClient({}), host.clientSize()));
    frm_->Cls();

    for (const XmlElement& child : section.children()) {
        if (child.tagName() == "alphabuttons")
            BuildAlphaButtons(*this, child, list_.letterSeen);
        else if (child.tagName() == "listbox")
            addList(child);
    }
    skipOnError([this] { Draw(); });

    const auto form = frm_;
    for (const WeakRef<Form>& other : componentForms()) {
        if (other && other.get() != form.get())
            other->unload();
    }
    form->showModal(libmgr().mainForm());
}

void UIGlossary::makeForm()
{
    // The title bar listens after this, and so sees each point before the router overwrites it.
    formEvents_.clear();
    frm_ = std::make_shared<frmBlank>();
    formEvents_.add(frm_->MouseMove, *this, [this](auto&, MouseEvent& event) { mouse_.move(*frm_, event); });
    formEvents_.add(frm_->MouseDown, *this, [this](auto&, MouseEvent& event) { mouse_.press(*frm_, event); });
    formEvents_.add(frm_->MouseUp, *this, &UIGlossary::onMouseUp);
    formEvents_.add(frm_->Click, *this, &UIGlossary::onClick);
    formEvents_.add(frm_->KeyDown, *this, &UIGlossary::onKeyDown);
}

void UIGlossary::addTitlebar()
{
    screenTitlebar_ = makeTitlebar(requiredSection(libmgr(), "titlebar"), libmgr(), TitlebarReading::Strict);
    titlebarHt = screenTitlebar_->height();
    screenTitlebar_->setHost(*frm_);
}

void UIGlossary::lowerBackground()
{
    if (const auto picture = zlist().firstAs<cImage>())
        picture->Y = titlebarHt;
    else if (const auto link = zlist().firstAs<UILinkTextV2>())
        link->Y = titlebarHt;
    else
        throw Error(ErrorCode::NoSuchMember, "the section needs a background picture");
}

void UIGlossary::addList(const XmlElement& meta)
{
    Rect location;
    addControl(*frm_, meta, myLB_, location);
    if (!myLB_)
        return;

    const bool isGlossary = mode_ == Mode::Glossary;
    list_ = isGlossary ? LetteredEntries::ofGlossary(libmgr().GetGlobal(globals::glossaryWordList))
                       : LetteredEntries::ofIndex(libmgr().GetGlobal(globals::indexEntryList));
    list_.fill(*myLB_);

    listEvents_.clear();
    listEvents_.add(myLB_->KeyDown.subscribe([](KeyEvent& key) { key.KeyCode = 0; }));
    if (isGlossary)
        listEvents_.add(myLB_->Click, *this, &UIGlossary::publishDefinition);
    else
        listEvents_.add(myLB_->DblClick, *this, &UIGlossary::openEntry);
}

void UIGlossary::Draw()
{
    if (!frm_)
        return;

    // Without a background picture, one definition would be drawn over the last.
    const Size size = frm_->clientSize();
    frm_->hdc().fill({0, titlebarHt, size.width, size.height}, frm_->BackColor());

    frm_->Tag = fullRedrawTag;
    zlist().drawVisible(*frm_);
    frm_->Tag.clear();
    frm_->Refresh();
}

void UIGlossary::Cleanup()
{
    formEvents_.clear();
    listEvents_.clear();
    if (const auto form = std::exchange(frm_, nullptr))
        form->unload();
    zlist().Cleanup();
}

void UIGlossary::onMouseUp(MouseEvent& event)
{
    if (const auto clicked = mouse_.release(*frm_, event))
        userChoice = clicked->Command();
}

void UIGlossary::onClick()
{
    if (userChoice.empty())
        return;
    if (isOwnerResult(userChoice))
        return jumpToLetterOf(std::exchange(userChoice, {}));
    // The host may yet ask the learner, who may stay.
    if (equalsIgnoringCase(userChoice, "[exit]") && libmgr().stage()->Tag != host::exitInProgress)
        return;

    userChoice.clear();
    frm_->Hide();
    DoEvents();
    skipOnError([this] { libmgr().hostBox(host::teachBox).Refresh(); });
}

void UIGlossary::onKeyDown(const KeyEvent& key)
{
    if (key.KeyCode == keys::f4 && key.Shift == Modifiers{.ctrl = true})
        return frm_->Hide();

    const std::string* command = hotkeys().find(keyName(key));
    if (!command)
        return;
    if (isOwnerResult(*command)) {
        userChoice = *command;
        jumpToLetterOf(userChoice);
    } else {
        libmgr().ExecuteCommand(*command, Nothing);
    }
}

void UIGlossary::jumpToLetterOf(std::string_view choice)
{
    if (const auto letter = letterNumber(choice.back()); letter && list_.letterSeen[*letter])
        skipOnError([&] { ListSelectTop(*myLB_, list_.letterFirst[*letter]); });
}

void UIGlossary::publishDefinition()
{
    if (myLB_->Text() == lastTerm_)
        return;

    const Hourglass busy(*frm_);
    DoEvents();
    if (!myLB_)
        return;
    lastTerm_ = myLB_->Text();

    const auto words = libmgr().GetGlobal(globals::glossaryWordList).collection();
    const Variant* item = words ? words->find(lastTerm_) : nullptr;
    const auto word = item ? item->object<GlossaryEntry>() : nullptr;
    if (!word)
        return;
    libmgr().DisplayManager()->SetGlobal(globals::hotWordDefinition, word->definition);
    Draw();
}

void UIGlossary::openEntry()
{
    if (myLB_->ListIndex() == ListBox::noSelection)
        return;

    const auto form = frm_;
    const Hourglass busy(*form);
    userChoice = "[GotoIndex]" + myLB_->Text();
    libmgr().ExecuteCommand(userChoice, Nothing);
    form->Hide();
}

} // namespace nelvox
