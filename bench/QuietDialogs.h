// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/dialogs/Dialogs.h"

#include <optional>
#include <string>

namespace pellorin::bench {

// Dialogs that answer every question with OK and choose no file, so that a
// window under measurement never waits for a person.
class QuietDialogs : public ui::Dialogs {
public:
    ui::Answer message(const std::string&, const std::string&, ui::MessageIcon,
                       ui::MessageButtons) override {
        return ui::Answer::Ok;
    }
    std::optional<std::string> chooseFile(const ui::FileRequest&) override { return {}; }
};

} // namespace pellorin::bench
