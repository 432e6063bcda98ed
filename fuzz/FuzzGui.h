// SPDX-License-Identifier: GPL-3.0-or-later
// The GUI application the fuzzers that lay out text need.
#pragma once

#include <QGuiApplication>

namespace pellorin::fuzz {

// Text is laid out with the fonts of a GUI application; no window opens.
// Made once and never ended: its end would run after the statics it needs.
inline void startGuiApplication() {
    static int argc = 1;
    static char name[] = "pellorin_fuzzer";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

} // namespace pellorin::fuzz
