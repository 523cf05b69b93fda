#include "nelvox/engine/orvane_interface.h"

#include "nelvox/core/text_helpers.h"
#include "nelvox/core/trace.h"
#include "nelvox/engine/command_dispatch.h"
#include "nelvox/engine/configuration.h"
#include "nelvox/engine/engine_parts.h"
#include "nelvox/engine/form_placement.h"
#include "nelvox/engine/host_layout.h"
#include "nelvox/engine/screen_builder.h"
#include "nelvox/engine/system_name.h"
#include "nelvox/engine/verbs.h"
#include "nelvox/platform/forms/application.h"
#include "nelvox/platform/graphics/display_scale.h"
#include "nelvox/platform/system/component.h"

namespace nelvox {

OrvaneInterface::OrvaneInterface() : parts_(std::make_unique<Parts>(*this))
{
    Trace(className, "Class_Initialize", componentVersion());
    Trace("OS Platfrom: " + getVersion());
    gPixelScale = static_cast<float>(twipsPerPixel()) / standardTwipsPerPixel;
    gEngine = *this;
    WidgetOwner::setLibmgr(*this);
}

OrvaneInterface::~OrvaneInterface()
{
    // The main form may outlive the engine, and would keep a bar that no longer works.
    if (parts_->titleBar)
        parts_->titleBar->releaseHost();
}

void OrvaneInterface::RegisterCommands(CommandRegistry& cmdReg, PictureBox& gs, HostDisplayManager& dm,
                                       HostEventManager& em, PictureBox& goff)
{
    Trace(className, "RegisterCommands", "Begin");
    parts_->host = {.registry = cmdReg, .stage = gs, .offscreen = goff, .display = dm, .events = em};
    dm.setLibmgr(*this);

    skipOnError([this] { LoadGlobalsFromConfig(); });
    registerEngineVerbs(*this, cmdReg);
    LoadLayoutFile();
    buildTitleBar();
}

void OrvaneInterface::buildTitleBar()
{
    const XmlElement element = parts_->layout.root().child("titlebar");
    if (!element || screenSize().width <= stage()->pixelBounds().width()) {
        Trace(className, "RegisterCommands", "titlebar tag not found.");
        return;
    }

    Trace(className, "RegisterCommands", "Creating cEngineTitlebar");
    parts_->titleBar = makeTitlebar(element, *this, TitlebarReading::Lenient);
    gTitlebar = *parts_->titleBar;
    skipOnError([this] { gTitlebar->setHost(mainForm()); });
}

void OrvaneInterface::Cleanup()
{
    // The registry may be the engine's last owner.
    const auto alive = keepAlive();

    RemoveNavButtons();
    UnregisterCommands(*this);
    parts_->host = {};
    parts_->layout.release();
    parts_->filter.document.reset();
    parts_->popupText.release();
    for (const WeakRef<Form>& form : componentForms())
        skipOnError([&] { form->unload(); });
    parts_->media.clear();
}

WeakRef<PictureBox> OrvaneInterface::stage() const
{
    return parts_->host.stage;
}

WeakRef<PictureBox> OrvaneInterface::offscreen() const
{
    return parts_->host.offscreen;
}

WeakRef<HostDisplayManager> OrvaneInterface::DisplayManager() const
{
    return parts_->host.display;
}

WeakRef<HostEventManager> OrvaneInterface::EventManager() const
{
    return parts_->host.events;
}

WidgetList& OrvaneInterface::DisplayList() const
{
    return DisplayManager()->zorderlist();
}

void OrvaneInterface::Refresh() const
{
    DisplayManager()->Draw();
}

void OrvaneInterface::UnhookObj(const Object& theObj) const
{
    EventManager()->removeinterest("ALL", theObj);
}

Variant OrvaneInterface::GetGlobal(std::string_view name) const
{
    return DisplayManager() ? DisplayManager()->GetGlobal(name) : Empty;
}

bool OrvaneInterface::TopicMode() const
{
    return GetGlobal(globals::topicMode).toBoolean();
}

void OrvaneInterface::LoadGlobalsFromConfig() const
{
    loadConfiguration(*DisplayManager());
}

void OrvaneInterface::ExecuteCommand(std::string cmd, Variant values)
{
    const auto alive = keepAlive();
    try {
        dispatchCommand(parts_->host.registry, DisplayManager(), cmd, values);
    } catch (const std::exception& error) {
        // A handler of the host may fail in its own terms; no failure of a command reaches the widget that
        // ran it.
        Trace("OrvaneInterface.ExecuteCommand", cmd + " failed: " + error.what());
    }
}

bool OrvaneInterface::DoCommand(std::string_view cmd, const Variant& values)
{
    const auto alive = keepAlive();
    const auto params = readParameters(className, values);
    return params && runEngineVerb(*this, cmd, *params);
}

void OrvaneInterface::UnregisterCommands(const CommandHandler& obj)
{
    if (CommandRegistry* registry = parts_->host.registry.get())
        registry->removeIf([&obj](const auto& handler) { return handler.get() == &obj; });
}

VariantCollection OrvaneInterface::stringToCollection(std::string_view values, std::string_view delimChar)
{
    return SplitToCollection(values, delimChar);
}

VariantCollection OrvaneInterface::arrayToCollection(const VariantArray& values)
{
    return ArrayToCollection(values);
}

std::shared_ptr<WidgetOwner> OrvaneInterface::CreateObject(std::string_view objType)
{
    return parts_->factory.create(objType, parts_->host.registry);
}

void OrvaneInterface::SetPopupText(const Parameters& params)
{
    parts_->popupText.set(params);
}

void OrvaneInterface::ShowPopupText(const Parameters& params)
{
    parts_->popupText.showOrHide(params);
}

bool OrvaneInterface::SetNavButton(const Parameters& params)
{
    return parts_->navigation.add(params);
}

void OrvaneInterface::RemoveNavButtons()
{
    parts_->navigation.removeAll();
}

std::string OrvaneInterface::resolveMediaPath(std::string_view partialFile) const
{
    return DisplayManager()->resolveMediaPath(partialFile);
}

std::shared_ptr<cDIBSection> OrvaneInterface::LoadMedia(std::string_view mPath, std::string_view picID)
{
    return parts_->media.load(mPath, picID);
}

const PictureCache& OrvaneInterface::UIMedia() const
{
    return parts_->media.pictures();
}

void OrvaneInterface::setUIMedia(PictureCache pictures)
{
    parts_->media.setPictures(std::move(pictures));
}

void OrvaneInterface::LoadLayoutFile()
{
    parts_->layout.load(DisplayManager());
}

XmlElement OrvaneInterface::GetLayoutMeta(std::string_view xPath) const
{
    return parts_->layout.select(xPath);
}

XmlElement OrvaneInterface::layoutSection(std::string_view tag) const
{
    return parts_->layout.section(tag);
}

XmlElement OrvaneInterface::loadLayout(std::string_view Tag, WidgetOwner& mgrObj, WidgetList& zlist,
                                       HotKeys& hotkeys)
{
    XmlElement section = layoutSection(Tag);
    ScreenBuilder(*this, parts_->filter, mgrObj, zlist, hotkeys).build(section);
    return section;
}

void OrvaneInterface::ShowLayout(std::string_view layoutTag)
{
    const auto alive = keepAlive();
    showHostLayout(*this, layoutTag);
}

bool OrvaneInterface::UsingTitlebar() const
{
    return static_cast<bool>(gTitlebar);
}

void OrvaneInterface::CenterForm(Form& frmThis)
{
    if (!equalsIgnoringCase(frmThis.Name(), host::mainForm)) {
        centerOver(frmThis, mainForm());
        return;
    }
    if (UsingTitlebar()) {
        gAppName = GetGlobal(globals::fullAppName).toText();
        if (restorePosition(frmThis, gAppName))
            return;
    }
    centerOnScreen(frmThis);
}

std::string OrvaneInterface::settingsName()
{
    if (gAppName.empty())
        gAppName = GetGlobal(globals::fullAppName).toText();
    return gAppName;
}

std::string OrvaneInterface::getVersion()
{
    return std::string(systemName(systemVersion()));
}

} // namespace nelvox
