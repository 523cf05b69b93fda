#pragma once

#include "nelvox/core/engine_services.h"

#include <optional>
#include <string>

namespace nelvox {

class TBoxV2;

/// The definition of a hot word: the layout section "hotwordpopup", in the host's picture box
/// "HotwordFrame". It is drawn once, so that box has to be persistent. A click or Escape hides it.
class UIHotwordPopup : public WidgetOwner, public UIObject {
public:
    UIHotwordPopup();

    /// The first engine also loads the layout. Raises an error if that lacks one of the two lengths.
    void setLibmgr(WeakRef<EngineServices> engine) override;
    /// Puts the term, with a capital, and its definition into the globals that the section's texts show.
    void setHotword(std::string term);
    /// Shows it centred on the teach box, on the side of the word that has more room. `HWTop` and `HWBottom`
    /// are pixels of the teach box's container.
    void ShowPopup(int HWTop, int HWBottom, const TBoxV2& tbObj);
    void Cleanup() override;

    [[nodiscard]] int height() const { return popupHeight_; }
    [[nodiscard]] std::optional<int> layoutHeight() const override { return popupHeight_; }

    /// One less than its width.
    int m_width = 0;
    /// The space under the text "HotDef".
    int m_belowtext = 0;

private:
    void bind(PictureBox& frame);
    void onClick();
    void onKeyDown(KeyEvent& key);

    bool layoutLoaded_ = false;
    int popupHeight_ = 0;
    WeakRef<PictureBox> control_;
    Subscriptions controlEvents_;
};

} // namespace nelvox
