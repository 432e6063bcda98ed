// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGuiApplication>
#include <cstdlib>

namespace pellorin::test {

// Text in pictures needs fonts, and fonts need a running application; one
// is started, on the offscreen platform unless the run names another, for
// the rest of the test run.
inline void ensureGuiApplication() {
    if (QCoreApplication::instance() != nullptr) {
        return;
    }
    static int argc = 1;
    static char name[] = "pellorin_tests";
    static char* argv[] = {name, nullptr};
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

} // namespace pellorin::test
