#pragma once

#include "nelvox/platform/forms/application.h"
#include "nelvox/platform/forms/controls.h"
#include "nelvox/platform/forms/form.h"
#include "support/application.h"
#include "support/input.h"

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

namespace nelvox::test {

using testing::ElementsAre;
using testing::IsEmpty;

/// A showing form of 400 by 300 pixels, and a log of the events that a test asks to hear of.
class FormFixture : public testing::Test {
protected:
    FormFixture() { form->Show(); }

    static std::shared_ptr<Form> newForm(std::string name, FormOwner owner = FormOwner::Host)
    {
        requireApplication();
        auto made = std::make_shared<Form>(std::move(name), owner);
        made->setScaleMode(Unit::Pixels);
        made->setPixelBounds(Rect::at({100, 50}, {400, 300}));
        return made;
    }

    template <typename Control = PictureBox>
    static Control& place(Canvas& container, std::string name, const Rect& bounds)
    {
        auto& control = container.add<Control>(std::move(name));
        if constexpr (std::is_same_v<Control, PictureBox>)
            control.setScaleMode(Unit::Pixels);
        control.setPixelBounds(bounds);
        control.setVisible(true);
        return control;
    }

    template <typename... Args, typename Receiver>
    void on(Event<Args...>& event, Receiver receiver)
    {
        subscriptions.add(event.subscribe([receiver](Args... args) {
            if constexpr (std::is_invocable_v<Receiver>)
                receiver();
            else
                receiver(args...);
        }));
    }

    template <typename... Args>
    void log(Event<Args...>& event, const std::string& entry)
    {
        on(event, [this, entry] { events.push_back(entry); });
    }

    void log(Event<MouseEvent&>& event, const std::string& entry)
    {
        on(event, [this, entry](const MouseEvent& mouse) {
            events.push_back(entry + " " + numberText(mouse.X) + "," + numberText(mouse.Y));
        });
    }

    void log(Event<KeyEvent&>& event, const std::string& entry)
    {
        on(event, [this, entry](const KeyEvent& key) {
            events.push_back(entry + (key.Shift.alt ? " alt " : " ") + std::to_string(key.KeyCode));
        });
    }

    void logButtons(Canvas& canvas)
    {
        log(canvas.MouseDown, canvas.Name() + " down");
        log(canvas.MouseUp, canvas.Name() + " up");
        log(canvas.Click, canvas.Name() + " click");
        log(canvas.DblClick, canvas.Name() + " double");
    }

    std::vector<std::string> heard() { return std::exchange(events, {}); }

    std::vector<std::string> events;
    std::shared_ptr<Form> form = newForm("form");
    Subscriptions subscriptions;
};

} // namespace nelvox::test
