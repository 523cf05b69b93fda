#pragma once

#include "nelvox/screens/dialog.h"

#include <memory>
#include <string>
#include <vector>

namespace nelvox {

/// The learner's bookmark menu. The host stores a bookmark in the user profile, as "chapter,anything,page";
/// this lists them, follows one, and deletes them.
class UIBookmarks {
public:
    static constexpr int slotCount = 10;
    static constexpr std::string_view emptySlot = "0,0,0";

    /// Runs the menu's dialogs, and returns when the learner is done with them.
    void ShowBookmarks(EngineServices& libRef);
    void Cleanup();

private:
    [[nodiscard]] std::string section() const;
    [[nodiscard]] std::string readSlot(int slot) const;
    [[nodiscard]] std::vector<int> usedSlots() const;
    /// Builds the dialog at its first use.
    [[nodiscard]] std::shared_ptr<UIDialog> dialog(std::shared_ptr<UIDialog>& kept, std::string tag) const;

    std::string PromptSaveBookmark();
    std::string ShowBookmarkList();
    void fill(UIDialog& listDialog, ListBox& list) const;
    [[nodiscard]] bool confirmDeletion(std::string_view row) const;
    void erase(int slot) const;
    void follow(int slot) const;

    WeakRef<EngineServices> libRef_;
    std::shared_ptr<UIDialog> questionDialog_;
    std::shared_ptr<UIDialog> saveDialog_;
    std::shared_ptr<UIDialog> listDialog_;
};

} // namespace nelvox
