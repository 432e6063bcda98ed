#include "ui/ClosureStatus.h"

#include "catalogue/Geometry.h"
#include "drawing/TrackWalk.h"

#include <QString>
#include <cmath>

namespace pellorin::ui {
namespace {

constexpr float closedGap = 0.5F;          // cm
constexpr double closedHeadingError = 1.0; // degrees

} // namespace

std::string closureStatusText(State& state) {
    const LayoutState& l = state.layout;
    if (!l.hasActiveTrack() || l.allTracks) {
        return {};
    }
    const int t = l.activeTrack;
    const QString name = QStringLiteral("Track %1: ").arg(t + 1);
    if (l.last(t) < 0) {
        return (name + QStringLiteral("empty")).toStdString();
    }
    // The walk moves the pen; the picture's pen state stays as the redraw left it.
    const PenState pen = state.pen;
    const TrackGeometry g = walkTrack(state, t);
    state.pen = pen;

    const double degrees = std::abs(static_cast<double>(g.angleError)) * 180.0 / geo.PI;
    if (g.gap < closedGap && degrees < closedHeadingError) {
        return (name + QStringLiteral("closed")).toStdString();
    }
    const float factor = state.view.unitFactor > 0.0F ? state.view.unitFactor : 1.0F;
    const char* unit = state.view.unitMode != 0 ? " in" : " cm";
    return (name + QStringLiteral("open, gap %1%2, heading off by %3°")
                       .arg(static_cast<double>(g.gap / factor), 0, 'f', 1)
                       .arg(QLatin1String(unit))
                       .arg(degrees, 0, 'f', 1))
        .toStdString();
}

} // namespace pellorin::ui
