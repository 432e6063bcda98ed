// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/State.h"
#include "project/Project.h"
#include "support/TestState.h"
#include "ui/PrivateUser.h"
#include "ui/ScriptedDialogs.h"
#include "ui/mainwindow/MainForm.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/widgets/PieceButton.h"
#include "ui/widgets/PlanWidget.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pellorin::test {

// The title as the window manager shows it: the unsaved-changes marker "*"
// only while the window is marked modified.
inline QString shownTitle(const QWidget& window) {
    QString title = window.windowTitle();
    return title.replace(QStringLiteral("[*]"),
                         window.isWindowModified() ? QStringLiteral("*") : QString());
}

// A menu's entries, "-" for a separator, without the mnemonics' "&".
inline QStringList entryTexts(const QMenu* menu) {
    QStringList texts;
    for (const QAction* a : menu->actions()) {
        texts << (a->isSeparator() ? QStringLiteral("-") : QString(a->text()).remove('&'));
    }
    return texts;
}

// A started main window for its own user, shown on the offscreen screen, and
// the state its project owns. With settings, the user's settings file holds
// them at start-up.
template <typename Window = ui::MainWindow> struct OpenWindow {
    PrivateUser user;
    ScriptedDialogs dialogs;
    std::unique_ptr<Window> window;
    const State* state = nullptr;

    explicit OpenWindow(const std::optional<std::string>& settings = std::nullopt) {
        if (settings) {
            user.writeSettings(*settings);
        }
        window = std::make_unique<Window>(dialogs);
        state = &window->project().state();
        // At the form's own size, whatever suits the test screen.
        window->resize(window->sizeHint());
        window->show();
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window.get());
    }

    // The session's folders pointed elsewhere, through the project.
    void setWorkingDir(const std::string& folder) const {
        Paths paths = state->session.paths;
        paths.workingDir = folder;
        window->project().setPaths(paths);
    }
    void setSettingsPath(const std::string& path) const {
        Paths paths = state->session.paths;
        paths.settingsPath = path;
        window->project().setPaths(paths);
    }

    template <typename T> T* get(const char* name) const {
        return window->template findChild<T*>(QLatin1String(name));
    }
    ui::PieceButton* piece(int index) const {
        return get<ui::PieceButton>(QStringLiteral("cmdElement%1").arg(index).toLatin1().data());
    }
    QAction* action(const char* name) const { return get<QAction>(name); }
    ui::PlanWidget* plan() const { return get<ui::PlanWidget>("picCircuit"); }

    // A press and release of a piece button, as the mouse gives them.
    void press(int index, Qt::MouseButton button = Qt::LeftButton) const {
        QTest::mousePress(piece(index), button);
        QTest::mouseRelease(piece(index), button);
    }
    // Adds pieces through their buttons, switching the button set as needed.
    void addByButtons(const std::vector<const char*>& codes) const {
        for (const char* code : codes) {
            const int index = state->catalogue.find(code);
            if (piece(index) == nullptr || piece(index)->isHidden() ||
                piece(index)->parentWidget()->isHidden()) {
                const std::string entry =
                    "mnuSystem" + std::to_string(state->catalogue.entry(index).system);
                action(entry.c_str())->trigger();
            }
            press(index);
        }
    }
    void click(const char* buttonName) const {
        QTest::mouseClick(get<QWidget>(buttonName), Qt::LeftButton);
    }
};

// Pixels that differ between two pictures of one size.
inline int changedPixels(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        }
    }
    return count;
}

} // namespace pellorin::test
