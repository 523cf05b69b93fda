#include "nelvox/engine/popup_text_control.h"

#include "nelvox/teachbox/popup_text.h"

namespace nelvox {

namespace {

std::string textOf(const Variant& value)
{
    return skipOnError([&] { return value.toText(); }).value_or("");
}

bool meansShow(const Variant& value)
{
    return value.isTrue() || equalsIgnoringCase(textOf(value), "show");
}

} // namespace

void PopupTextControl::set(const Parameters& params)
{
    if (!popup_) {
        popup_ = std::make_shared<UIPopupTextV2>();
        popup_->initialize(engine_);
    }
    popup_->SetParams(params);
}

void PopupTextControl::showOrHide(const Parameters& params)
{
    const int count = params.isNothing() ? 0 : params.Count();
    const std::string id = count == 2 ? textOf(params.Item(2)) : "";

    if (count == 0 || meansShow(params.Item(1)))
        show(id);
    else if (popup_ && (count == 1 || id == popup_->PopupID))
        skipOnError([this] { popup_->Hide(); });
}

void PopupTextControl::show(const std::string& id)
{
    if (popup_) {
        skipOnError([this] { popup_->Show(); });
        popup_->PopupID = id;
    }
    skipOnError([this] { engine_.DisplayManager()->AddToCommandStack("[ShowPopupText]FALSE"); });
}

} // namespace nelvox
