#include "player/prompts.h"

#include "nelvox/platform/forms/application.h"
#include "nelvox/platform/forms/message_box.h"

#include <algorithm>

namespace nelvox::player {

namespace {

/// One fault often brings others; the learner should not have to dismiss them all.
constexpr std::size_t maxWaiting = 3;

} // namespace

void Prompts::notify(Notice kind, std::string text)
{
    Waiting notice{kind, std::move(text)};
    if (state_ == State::Closed || waiting_.size() == maxWaiting ||
        std::ranges::find(waiting_, notice) != waiting_.end())
        return;

    waiting_.push_back(std::move(notice));
    if (waiting_.size() == 1 && state_ == State::Open)
        showLater();
}

void Prompts::open()
{
    if (state_ != State::BeforeWindow)
        return;
    state_ = State::Open;
    if (!waiting_.empty())
        showLater();
}

void Prompts::close()
{
    state_ = State::Closed;
}

void Prompts::showLater()
{
    callLater([self = WeakRef(*this)] {
        if (self)
            self->showWaiting();
    });
}

void Prompts::showWaiting()
{
    // A notice stays in the queue while it shows, so that one that arrives meanwhile waits its turn.
    for (; !waiting_.empty() && state_ == State::Open; waiting_.pop_front())
        show(waiting_.front());
}

void Prompts::show(Waiting notice)
{
    const auto box = messageBox("OK");
    const auto showBox = [&] {
        box->ShowMsgBox(notice.second, {.msgButtons = static_cast<int>(notice.first)});
    };
    if (!box || !skipOnError(showBox))
        MsgBox({notice.second, notice.first == Notice::Failure ? MessageIcon::Critical : MessageIcon::None});
}

void Prompts::message(std::string text)
{
    if (text.empty())
        return;
    if (const auto box = messageBox("TA"))
        box->ShowMsgBox(text);
    else
        MsgBox({text});
}

void Prompts::namedMessage(const std::string& type)
{
    const auto box = messageBox(type);
    if (!box)
        throw Error(ErrorCode::InvalidArgument, "the layout has no message box of this type");
    std::string text;
    box->ShowMsgBox(text);
}

bool Prompts::confirm(std::string question)
{
    const auto box = messageBox("YESNO");
    const auto askIt = [&] {
        return box->ShowMsgBox(question, {.msgButtons = messageFlags::yesNo + messageFlags::question}) ==
               "YES";
    };
    return !box || skipOnError(askIt).value_or(true);
}

std::optional<std::string> Prompts::ask(std::string section)
{
    const auto dialog = engine_.CreateObject<UIDialog>("dialog");
    dialog->SetupDialog(section);
    if (!equalsIgnoringCase(dialog->ShowModal(), "OK"))
        return std::nullopt;
    return dialog->myTB() ? dialog->myTB()->Text() : "";
}

std::shared_ptr<UIDialog> Prompts::messageBox(const std::string& type) const
{
    auto box = engine_.CreateObject<UIDialog>("dialog");
    box->setVariation(type);
    return skipOnError([&] { return box->IsMsgBoxType(); }).value_or(false) ? box : nullptr;
}

} // namespace nelvox::player
