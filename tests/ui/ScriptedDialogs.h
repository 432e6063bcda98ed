// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/dialogs/Dialogs.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace pellorin::test {

// Answers message boxes and file dialogs from a script and records what was
// asked. An unscripted message gets the first button's answer.
class ScriptedDialogs : public ui::Dialogs {
public:
    // One entry per call of message, in the order asked, including calls that found no scripted
    // answer.
    struct Message {
        std::string title;
        std::string text;
        ui::MessageIcon icon;
        ui::MessageButtons buttons;
    };

    // Taken from the front, one per message box. Once it runs empty, the default by button set
    // applies again.
    std::deque<ui::Answer> answers;
    // An entry may itself be nullopt. An empty queue gives nullopt too, so an unscripted file
    // dialog returns no path.
    std::deque<std::optional<std::string>> files;
    std::vector<Message> messages;
    std::vector<ui::FileRequest> fileRequests;
    std::deque<std::optional<std::vector<std::string>>> values;
    std::vector<ui::ValuesRequest> valuesRequests;

    std::optional<std::vector<std::string>> askValues(const ui::ValuesRequest& request) override {
        // Recorded before the script is looked at, so a test can check the request even when it
        // gets no values back.
        valuesRequests.push_back(request);
        if (values.empty()) {
            return std::nullopt;
        }
        // The copy is needed because pop_front destroys the element that front refers to.
        auto v = values.front();
        values.pop_front();
        return v;
    }

    ui::Answer message(const std::string& title, const std::string& text, ui::MessageIcon icon,
                       ui::MessageButtons buttons) override {
        messages.push_back({title, text, icon, buttons});
        if (answers.empty()) {
            // Ok and OkCancel leave the switch for the common return of Ok; the other sets return
            // their own first button.
            switch (buttons) {
            case ui::MessageButtons::YesNo:
            case ui::MessageButtons::YesNoCancel:
                return ui::Answer::Yes;
            case ui::MessageButtons::SaveDiscardCancel:
                return ui::Answer::Save;
            case ui::MessageButtons::Ok:
            case ui::MessageButtons::OkCancel:
                break;
            }
            return ui::Answer::Ok;
        }
        const ui::Answer a = answers.front();
        answers.pop_front();
        return a;
    }

    std::optional<std::string> chooseFile(const ui::FileRequest& request) override {
        fileRequests.push_back(request);
        if (files.empty()) {
            return std::nullopt;
        }
        auto f = files.front();
        files.pop_front();
        return f;
    }
};

} // namespace pellorin::test
