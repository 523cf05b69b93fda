#pragma once

#include "nelvox/core/engine_services.h"
#include "nelvox/core/mouse_router.h"
#include "nelvox/teachbox/box_layout.h"
#include "nelvox/teachbox/inline_media.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace nelvox {

class UIHotwordPopup;
class UIOptionMenuV2;
struct HotPiece;
struct Page;

/// The panel that shows one lesson page at a time, in the host's picture box "teachbox".
///
/// "setteachbox" composes a page off screen, and the next "showteachbox" puts it on the screen. Positions
/// are pixels of the picture box's container. Make it with `std::make_shared`.
class TBoxV2 : public PageOwner, public CommandHandler, public UIObject {
public:
    TBoxV2();

    [[nodiscard]] static bool HasCommands() { return true; }
    /// Takes its verbs over from any other handler, except "showtopicmenu". Then runs `initialize`, whose
    /// failure is passed over.
    void RegisterCommands(CommandRegistry& registry);
    bool DoCommand(std::string_view cmd, const Variant& values) override;

    /// Binds the picture box, reads the layout and builds the buttons, texts and option menu. A failure says
    /// that the box could not be built, and why; every page that the box is asked for then fails with it.
    void initialize();
    /// Leaves the registry and releases everything. The picture box keeps its visibility.
    void Cleanup() override;

    /// `Visible`, `Left` and `Top` raise an error while there is no picture box.
    [[nodiscard]] bool Visible() const override;
    /// Never deferred, so the host completes a deferred show with it.
    void setVisible(bool visible) override;
    [[nodiscard]] int Left() const;
    [[nodiscard]] int Top() const;
    [[nodiscard]] int width() const { return layout_.boxWidth; }
    /// That of the page, or of the strip while the box is collapsed.
    [[nodiscard]] int height() const;
    [[nodiscard]] bool collapsed() const { return collapsed_ != nullptr; }
    [[nodiscard]] WeakRef<PictureBox> ctrl() const { return control_; }

    /// True from the start of a "setteachbox" until the next "showteachbox".
    [[nodiscard]] bool SettingTB() const override { return settingTB_; }
    void setSettingTB(bool setting) { settingTB_ = setting; }

    /// These raise an error if the layout has no such button.
    [[nodiscard]] bool NextEnabled() const;
    [[nodiscard]] bool BackEnabled() const;

    /// Reads the lesson texts again and replays the page, keeping the state of Next. Does nothing while the
    /// box is hidden.
    void ResetTeachbox();

    /// The text under a key such as "<PAGE1>", with its markup. `which` is "C" or "M"; without it, the
    /// audio setting chooses.
    [[nodiscard]] std::string findText(std::string_view theKey, std::string_view which = {});
    /// Reads the file that "$QTX" names, and its M variant. A file that cannot be read changes nothing.
    void loadLessonQTX();
    /// For when "$QTX" names another file: the next `findText` reads both variants anew.
    void unloadLessonTexts();

    /// Leaves out a picture whose id is taken, and every picture before the first `RemoveMedia()`.
    void AddMedia(std::shared_ptr<InlineMedia> media);
    /// Starts an empty list of pictures. Neither form calls `Cleanup` on what it removes.
    void RemoveMedia();
    void RemoveMedia(std::string_view mediaID);
    [[nodiscard]] const PictureCache& UIMedia() const { return libmgr().UIMedia(); }

    /// Opens the option menu at the Options button or, while the box is hidden, at the point in `params`.
    bool ShowOptions(const Parameters& params);
    void HideOptions();
    /// Opens the definition of a hot word, in place of the last one. `word` is in pixels of the box.
    void showDefinition(std::string term, Rect word);

    /// For the host to call with its key presses. True if the key is one of the box's hot keys; note that
    /// those of Next stay so while it is disabled.
    bool KeyDown(const KeyEvent& key);
    /// For the host to call with the point at which the learner dropped the box. The next "showteachbox"
    /// puts it back where its page says.
    void moveTo(int X, int Y);

    /// These have no effect.
    void addText(const XmlElement& /*meta*/) {}
    void Repaint() {}
    void ShutDown() {}

    [[nodiscard]] std::optional<int> layoutWidth() const override { return width(); }
    [[nodiscard]] std::optional<int> layoutHeight() const override { return height(); }
    [[nodiscard]] WeakRef<Canvas> Host() const override;

    /// The whole lesson text files. An empty C text means that they are not loaded.
    std::string tbAllTextC;
    std::string tbAllTextM;
    /// Whatever a host puts here is cleaned up with the box.
    WidgetList UIObjects;

private:
    enum class OnFailure { Raise, Skip };

    template <typename Step>
    static void run(OnFailure onFailure, Step step)
    {
        if (onFailure == OnFailure::Skip)
            skipOnError(step);
        else
            step();
    }

    void build();
    void bindControl();
    /// Null if neither variant has a text under the key.
    [[nodiscard]] std::optional<std::string> lessonText(std::string_view key, std::string_view which = {});
    void addChild(const XmlElement& meta, OnFailure onFailure);
    [[nodiscard]] std::shared_ptr<UIOptionMenuV2> optionMenu() const;
    [[nodiscard]] HostDisplayManager& display() const { return *libmgr().DisplayManager(); }

    bool SetTeachboxHandler(Parameters params);
    /// Once for each page and key.
    void tellThatPageIsCut(const std::string& pageKey);
    void replaceHotWords(const std::vector<HotPiece>& pieces);
    void updateBackInTopicMode();
    void drawChildren(Surface& surface, const std::string& title);
    void dropCollapsedStrip();

    bool ShowTeachboxHandler(const Parameters& params);
    /// False if there is no picture box to show.
    bool prepareToShow();
    void showOrHide(bool show, OnFailure onFailure);
    void placeOnStage();
    void present(std::shared_ptr<Page> page);

    bool EnableButtonBarHandler(const Parameters& params);
    void enableButton(const std::string& id, bool enabled);
    void enableOnStage(const std::string& id, bool enabled);
    bool ToggleTextHandler();
    void collapse();
    void expand();

    void onMouseDown(MouseEvent& event);
    void onMouseMove(MouseEvent& event);
    void onMouseUp(MouseEvent& event);
    void onPaint();
    void hideOpenOptionMenu();
    void hideDefinition();
    [[nodiscard]] bool overHotWord() const;

    TeachBoxLayout layout_;
    /// Why the last `initialize` failed.
    std::optional<Error> buildFailure_;
    WeakRef<PictureBox> control_;
    Subscriptions controlEvents_;
    std::shared_ptr<UIOptionMenuV2> optionMenu_;
    std::shared_ptr<UIHotwordPopup> definition_;
    std::optional<InlineMediaList> inlineMedia_;

    Parameters lastPageParams_;
    Point boxPosition_;
    int pageBottom_ = 0;
    bool settingTB_ = false;
    std::shared_ptr<Page> composed_;
    std::shared_ptr<Page> collapsed_;
    std::shared_ptr<Page> shown_;
    std::set<std::string, std::less<>> pagesToldCut_;

    MouseRouter mouse_;
    Point dragOrigin_;
    bool inKeyDown_ = false;
};

/// The teach box that the engine made last.
extern WeakRef<TBoxV2> gTeachbox;

} // namespace nelvox
