// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "driving/Elevation.h"
#include "layout/State.h"

#include <QDialog>
#include <vector>

namespace pellorin::ui {

// Circuit > Elevation...: each track's heights along its length, its ramps'
// gradients, the clearance where it passes over a piece, and the element
// numbers, as the plan sheet shows them. It shows the circuit as it was
// when it opened.
class ElevationWindow : public QDialog {
    Q_OBJECT
public:
    explicit ElevationWindow(const State& state, QWidget* parent = nullptr);

    const std::vector<TrackProfile>& profiles() const { return profiles_; }

private:
    std::vector<TrackProfile> profiles_;
};

} // namespace pellorin::ui
