// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/dialogs/Dialogs.h"

#include <QString>

namespace pellorin::ui {

// The folder a file dialog opens in: folder when it exists, else the home
// folder (a working directory read from the settings may be gone).
QString dialogFolder(const std::string& folder);

// Message boxes and file dialogs of the desktop, centred on the active window.
class QtDialogs : public Dialogs {
public:
    Answer message(const std::string& title, const std::string& text, MessageIcon icon,
                   MessageButtons buttons) override;
    std::optional<std::string> chooseFile(const FileRequest& request) override;
    std::optional<std::vector<std::string>> askValues(const ValuesRequest& request) override;
};

} // namespace pellorin::ui
