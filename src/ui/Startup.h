#pragma once

#include "layout/State.h"

#include <string>

namespace pellorin::ui {

// pellorin.ini in the per-user configuration folder of the application
// "pellorin" ($XDG_CONFIG_HOME/pellorin on Linux).
std::string settingsFilePath();

// What start-up takes from the settings file: colours, the default view,
// units, currency, grid, room, the working directory, owned counts and prices.
// For now these are built-in values that make a usable first start.
void applyBuiltInDefaults(State& state);

} // namespace pellorin::ui
