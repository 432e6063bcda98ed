// SPDX-License-Identifier: GPL-3.0-or-later
// The floor for the start-up memory: the least a Qt Widgets program holds
// with one shown window of the given size.
//
// usage: pellorin_minimal_window WIDTH HEIGHT      prints: RESIDENT_MB
#include "ProcessMemory.h"

#include <QApplication>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        return 2;
    }
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QWidget window;
    window.resize(std::stoi(argv[1]), std::stoi(argv[2]));
    window.show();
    pellorin::bench::settle(500);
    std::printf("%.1f\n", pellorin::bench::residentMegabytes());
    return 0;
}
