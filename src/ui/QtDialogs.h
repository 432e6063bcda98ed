#pragma once

#include "ui/Dialogs.h"

namespace pellorin::ui {

// Message boxes and file dialogs of the desktop, centred on the active window.
class QtDialogs : public Dialogs {
public:
    Answer message(const std::string& title, const std::string& text, MessageIcon icon,
                   MessageButtons buttons) override;
    std::optional<std::string> chooseFile(const FileRequest& request) override;
};

} // namespace pellorin::ui
