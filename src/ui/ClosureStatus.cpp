/*
 * Turns the active track's geometry into one line of status text, deciding in this order: nothing
 * to say, empty, closed, or open with the remaining gap and heading error.
 */
#include "ui/ClosureStatus.h"

#include "drawing/TrackWalk.h"

#include <QString>

namespace pellorin::ui {

std::string closureStatusText(const State& state) {
    const Selection& s = state.session.selection;
    if (!s.editable()) {
        return {};
    }
    const int t = s.activeTrack;
    const QString name = QStringLiteral("Track %1: ").arg(t + 1);
    if (state.document.last(t) < 0) {
        return (name + QStringLiteral("empty")).toStdString();
    }
    const TrackGeometry g = walkTrack(state.document, t);
    if (isClosed(g)) {
        return (name + QStringLiteral("closed")).toStdString();
    }
    const ViewState& view = state.session.view;
    // A factor of zero or below cannot divide, so the gap is then shown as stored: 12.4 stays
    // 12.4, while a factor of 2 gives 6.2.
    const float factor = view.unitFactor > 0.0F ? view.unitFactor : 1.0F;
    const char* unit = view.unitMode != 0 ? " in" : " cm";
    return (name + QStringLiteral("open, gap %1%2, heading off by %3°")
                       .arg(static_cast<double>(g.gap / factor), 0, 'f', 1)
                       .arg(QLatin1String(unit))
                       .arg(headingErrorDegrees(g), 0, 'f', 1))
        .toStdString();
}

} // namespace pellorin::ui
