#pragma once

#include "nelvox/core/engine_services.h"
#include "nelvox/core/mouse_router.h"
#include "nelvox/screens/lettered_list.h"

#include <memory>
#include <string>
#include <string_view>

namespace nelvox {

class cEngingeTitlebar;

/// The glossary or the lesson index: a modal window over the whole main form, with a list and a button for
/// each letter. One object serves one opening.
class UIGlossary : public WidgetOwner {
public:
    ~UIGlossary() override;

    /// These return when the window has closed. They raise an error, and show nothing, if the layout lacks
    /// the section or a part of the title bar.
    void ShowGlossary(EngineServices& libRef);
    void ShowIndex(EngineServices& libRef);

    void Draw();
    void Cleanup();

    /// The command of the widget that was clicked, until the form's click acts on it.
    std::string userChoice;
    /// 0 without a title bar.
    int titlebarHt = 0;

private:
    enum class Mode { Glossary, Index };

    void show(Mode mode);
    void makeForm();
    void addTitlebar();
    void lowerBackground();
    void addList(const XmlElement& meta);

    void onMouseUp(MouseEvent& event);
    void onClick();
    void onKeyDown(const KeyEvent& key);
    void jumpToLetterOf(std::string_view choice);
    void publishDefinition();
    void openEntry();

    Mode mode_ = Mode::Glossary;
    std::shared_ptr<Form> frm_;
    std::shared_ptr<cEngingeTitlebar> screenTitlebar_;
    WeakRef<ListBox> myLB_;
    LetteredEntries list_;
    std::string lastTerm_;
    MouseRouter mouse_{zlist()};
    Subscriptions formEvents_;
    Subscriptions listEvents_;
};

} // namespace nelvox
