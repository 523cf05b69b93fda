// The smallest useful host. It shows a title's splash screen and main menu, and prints each command that
// the engine leaves to it, such as the one for opening a chapter. src/player is a complete host.
//
//     menu-host [--trace] TITLE_FOLDER
//
// --trace prints the engine's trace lines to standard error, among them what a command handler threw.

#include <nelvox/nelvox.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <ostream>
#include <string_view>
#include <utility>

namespace {

using namespace nelvox;

constexpr Size stageSize{800, 600};

PictureBox& addBox(Canvas& container, std::string_view name)
{
    auto& box = container.add<PictureBox>(std::string(name));
    box.setScaleMode(Unit::Pixels);
    box.setAutoRedraw(true);
    box.setPixelBounds(Rect::at({}, stageSize));
    return box;
}

/// The engine finds the picture boxes that it draws in by their names.
std::shared_ptr<Form> makeMainForm()
{
    auto form = std::make_shared<Form>(std::string(host::mainForm));
    form->setCaption("Menu host");
    form->setScaleMode(Unit::Pixels);
    form->setAutoRedraw(true);
    form->setPixelBounds(Rect::at({}, stageSize));

    addBox(*form, host::offscreenBox);
    PictureBox& stage = addBox(*form, host::stageBox);
    stage.setVisible(true);
    for (const auto name : {host::filterMenuBox, host::objectivesBox})
        addBox(stage, name);
    return form;
}

/// Prints the engine's trace lines. The engine looks for a viewer only once, at its first trace line, so make
/// this before the engine.
class TraceViewer {
public:
    explicit TraceViewer(std::ostream& output)
    {
        window_->setProperty(TraceViewerProperty, 1);
        window_->setWindowProcedure([&output](Form&, const WindowMessage& message) {
            if (message.uMsg == MessageId::CopyData)
                output << fromAnsi(message.data) << std::endl;
            return 0;
        });
    }

private:
    std::shared_ptr<Form> window_ = std::make_shared<Form>("TraceViewer");
};

/// The engine passes over the files of a title that it cannot read, so a title that cannot be played shows an
/// empty window. The one file that it cannot do without is the layout; read it first, as the engine will.
std::optional<std::string> layoutFault(const std::string& titleFolder)
{
    const std::string path = titleFolder + "/0a/ui/ui.layout";
    XmlDocument layout;
    if (layout.load(path)) {
        if (layout.documentElement().tagName() == "interface")
            return std::nullopt;
        return path + ": the root element is not <interface>";
    }
    // The reason for a file that cannot be read at all names the file, and there is no line.
    const XmlParseError& error = *layout.parseError();
    return error.line == 0 ? error.reason : path + ":" + std::to_string(error.line) + ": " + error.reason;
}

class MenuHost final : public HostDisplayManager, public HostEventManager {
public:
    explicit MenuHost(std::string titleFolder) : titleFolder_(std::move(titleFolder))
    {
        setComponentFolder(titleFolder_);
        SetGlobal(globals::chapterCount, 1);
        SetGlobal(globals::chapterTitle(1), "A chapter of the host's own");

        // The host owns the window, the globals and the display list, and lends them to the engine.
        engine_->RegisterCommands(registry_, stage(), *this, *this, box(host::offscreenBox));
        engine_->LoadFilter();
        engine_->AddObjective(chapterIdOf(1), "Its only topic", 3, 1);
        engine_->InitObjectives();
    }

    ~MenuHost() override
    {
        RemoveAll(nullptr);
        form_->unload();
        engine_->Cleanup();
    }

    void start()
    {
        clearStage();
        engine_->ExecuteCommand("[ShowSplash]", Nothing);
        Draw();
        engine_->CenterForm(*form_);
        form_->Show();
        stage().SetFocus();
    }

    /// Every command string that the engine does not run by itself arrives here, as "[Verb]arguments".
    void DoCommand(std::string_view /*cmd*/, const std::string& commandString) override
    {
        const std::size_t close = commandString.find(']');
        const std::string verb = lowerCase(commandString.substr(1, close - 1));
        const std::string arguments = commandString.substr(close + 1);
        if (const auto* registered = registry_.find(verb)) {
            // The handler may leave the registry, which is its owner.
            const std::shared_ptr<CommandHandler> handler = *registered;
            handler->DoCommand(verb, arguments);
        } else if (verb == "mainmenu") {
            clearStage();
            engine_->ExecuteCommand("[ShowMainMenu]", Nothing);
            Draw();
        } else if (verb == "gotolesson") {
            openChapter(arguments);
        } else if (verb == "exit") {
            Application::quit();
        } else {
            std::cout << commandString << std::endl;
        }
    }

    [[nodiscard]] Variant GetGlobal(std::string_view name) const override
    {
        const auto found = globals_.find(lowerCase(name));
        return found == globals_.end() ? Empty : found->second;
    }

    void SetGlobal(std::string_view name, Variant value) override
    {
        globals_[lowerCase(name)] = std::move(value);
    }

    [[nodiscard]] WidgetList& zorderlist() override { return displayList_; }

    void Draw() override
    {
        displayList_.drawVisible(stage());
        stage().Refresh();
    }

    /// This host only ever has one screen, and never one to keep.
    void RemoveAll(const UIObject* /*keep*/) override { std::exchange(displayList_, {}).Cleanup(); }

    [[nodiscard]] std::string resolveMediaPath(std::string_view partial) const override
    {
        return partial.starts_with('/') ? std::string(partial) : JoinPath(titleFolder_, partial);
    }

    [[nodiscard]] std::shared_ptr<Object> NewObject(std::string_view) override
    {
        return std::make_shared<XmlDocument>();
    }

    void reporterror(std::string_view msg) override { std::cerr << msg << '\n'; }

    // A host with lessons and a record of the learner has more to say to these.
    [[nodiscard]] bool needcomp() const override { return false; }
    void setNeedcomp(bool) override {}
    [[nodiscard]] WidgetList& deferedShows() override { return deferredShows_; }
    void AddToCommandStack(std::string_view) override {}
    void IgnoreNextClick() override {}
    void setCursor(CursorRequest, const Object&) override {}
    void updateCurrentUser(std::string_view, std::string_view, Sharing) override {}
    void addBMark(std::string_view) override {}
    void ReloadIndex() override {}
    void removeinterest(std::string_view, const Object&) override {}
    [[nodiscard]] std::string GlossaryDefinition(std::string_view) const override { return {}; }

    [[nodiscard]] std::string GetConfigString(std::string_view, std::string_view,
                                              std::string_view fallback) const override
    {
        return std::string(fallback);
    }

    [[nodiscard]] std::string ReadCurrentUser(std::string_view, std::string_view fallback,
                                              Sharing) const override
    {
        return std::string(fallback);
    }

private:
    [[nodiscard]] PictureBox& box(std::string_view name) const { return form_->control<PictureBox>(name); }
    [[nodiscard]] PictureBox& stage() const { return box(host::stageBox); }

    /// A fuller host shows the chapter's first page here. The title's "How to use" asks for a chapter that
    /// this host does not have; what this throws is traced, and goes no further.
    void openChapter(const std::string& chapterId)
    {
        if (!equalsIgnoringCase(chapterId, chapterIdOf(1)))
            throw Error(ErrorCode::InvalidArgument, "menu-host has no chapter " + chapterId);
        std::cout << "[GotoLesson]" << chapterId << std::endl;
    }

    void clearStage()
    {
        box(host::filterMenuBox).setVisible(false);
        RemoveAll(nullptr);
    }

    std::string titleFolder_;
    std::map<std::string, Variant> globals_;
    std::shared_ptr<Form> form_ = makeMainForm();
    Subscription closing_ = form_->Unload.subscribe([] { Application::quit(); });
    CommandRegistry registry_;
    WidgetList displayList_;
    WidgetList deferredShows_;
    std::shared_ptr<OrvaneInterface> engine_ = std::make_shared<OrvaneInterface>();
};

} // namespace

int main(int argc, char** argv)
{
    const bool tracing = argc == 3 && std::string_view(argv[1]) == "--trace";
    if (argc != 2 && !tracing) {
        std::cerr << "usage: menu-host [--trace] TITLE_FOLDER\n";
        return EXIT_FAILURE;
    }
    const std::string titleFolder = std::filesystem::absolute(argv[argc - 1]);
    if (const auto fault = layoutFault(titleFolder)) {
        std::cerr << "menu-host: " << *fault << '\n';
        return EXIT_FAILURE;
    }
    try {
        const Application application("menu-host");
        std::optional<TraceViewer> viewer;
        if (tracing)
            viewer.emplace(std::cerr);
        setUnhandledErrorHandler([](const std::exception& error) { std::cerr << error.what() << '\n'; });
        MenuHost host(titleFolder);
        host.start();
        return Application::run();
    } catch (const Error& error) {
        std::cerr << error.description() << '\n';
        return EXIT_FAILURE;
    }
}
