// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QPushButton;
class QTimer;

namespace pellorin::ui {

// frmAbout: the splash window at program start and the About box of the Help
// menu. As a splash it has no OK button and reports splashElapsed() once after
// its delay; from the menu it shows OK and stays until closed.
class AboutWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int splashMilliseconds = 1500;

    // fromMenu: the About box; otherwise the splash, shown for splashDelay ms.
    AboutWindow(bool fromMenu, QWidget* parent = nullptr, int splashDelay = splashMilliseconds);

    static QString versionText();
    // What the program is free to be used, changed and passed on under.
    static QString licenceText();

signals:
    void splashElapsed();
    // Once, when the window has been painted for the first time.
    void firstPainted();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPushButton* cmdOK_;
    QTimer* timTimer_ = nullptr;
    bool painted_ = false;
};

} // namespace pellorin::ui
