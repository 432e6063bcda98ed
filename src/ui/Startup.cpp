/*
 * Builds the path of the settings file and fills a State with built-in start values. No file is
 * opened here, so the defaults do not depend on whether that path exists.
 */
#include "ui/Startup.h"

#include <QDir>
#include <QStandardPaths>

namespace pellorin::ui {

std::string settingsFilePath() {
    return (QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
            QStringLiteral("/pellorin.ini"))
        .toStdString();
}

void applyBuiltInDefaults(State& state) {
    Colors& c = state.colors;
    c.colorBackground = rgb(255, 255, 250);
    c.colorInactive = rgb(150, 150, 150);
    c.colorRail = rgb(0, 90, 200);
    c.colorOwned = rgb(0, 140, 0);
    c.colorNonOwned = rgb(210, 0, 0);
    c.colorActive = rgb(255, 130, 0);

    ViewState& v = state.view;
    v.viewCentreX = 0.0F;
    v.viewCentreY = 0.0F;
    v.setWindowFromCentre(0.0F, 0.0F, 320.0F);
    v.viewMaxWidth = 1000.0F;
    v.unitMode = 0;
    v.unitFactor = 1.0F;
    v.currencyText = "EUR";
    v.gridType = 1;
    v.gridStep = 10;
    v.roomPointCount = 0.0F;
    v.roomAngle = 0.0F;
    v.roomPoints = {};

    // QDir::homePath gives no closing slash for an ordinary folder; with one, a file name can be
    // appended directly.
    state.paths.workingDir = QDir::homePath().toStdString() + "/";

    // Resets just the first pieceCount entries, so the catalogue must be filled before this call.
    for (int i = 0; i < state.catalogue.pieceCount; ++i) {
        state.catalogue.entry(i).ownedCount = 0;
        state.catalogue.entry(i).price = 0.0F;
    }
}

} // namespace pellorin::ui
