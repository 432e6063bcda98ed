// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

class QGuiApplication;

namespace pellorin::cli {

// Keeps Qt's own warnings and debug output off stderr, which carries only
// the tool's messages; a fatal error of Qt is still told, as one line.
void silenceQtMessages();

// A GUI application for the fonts of drawn text, on the offscreen platform
// unless the caller chose one with QT_QPA_PLATFORM. It opens no window.
class GuiSession {
public:
    GuiSession();
    ~GuiSession();
    GuiSession(const GuiSession&) = delete;
    GuiSession& operator=(const GuiSession&) = delete;

private:
    int argc_ = 1;
    char name_[13] = "pellorin-cli";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QGuiApplication> app_;
};

} // namespace pellorin::cli
