// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/ClosureStatus.h"

#include "numbers/NumberText.h"

#include <QString>
#include <QStringList>

namespace pellorin::ui {
namespace {

// "closed", "empty" or "open, gap 12.4 cm, <heading>" for one track, where the
// heading part is "heading off by 45.0°" alone and "45.0°" in the summary.
QString trackClosure(const State& state, const WalkOf& walkOf, int track, bool shortForm) {
    // An index below 0 means that the track has no elements. This is tested first, so no walk is
    // requested for an empty track.
    if (state.document.last(track) < 0) {
        return QStringLiteral("empty");
    }
    const LaidTrack& g = walkOf(track);
    if (g.closure.closes()) {
        return QStringLiteral("closed");
    }
    const ViewState& view = state.session.view;
    // Guards the division: a factor of zero or less counts as 1 and leaves the gap as it is. With
    // a factor of 2.54, a gap of 25.4 shows as 10.0.
    const float factor = view.unitFactor > 0.0F ? view.unitFactor : 1.0F;
    const char* unit = view.unitMode != 0 ? " in" : " cm";
    return QStringLiteral("open, gap %1%2, %3%4°")
        .arg(QString::fromStdString(fixedDecimals(static_cast<double>(g.closure.gap / factor), 1)),
             QLatin1String(unit), shortForm ? QString() : QStringLiteral("heading off by "),
             QString::fromStdString(fixedDecimals(g.closure.headingErrorDegrees(), 1)));
}

QString trackName(int track) {
    // Tracks are numbered from 0 in the code and from 1 on the screen.
    return QStringLiteral("Track %1: ").arg(track + 1);
}

} // namespace

std::string closureStatusText(const State& state, const WalkOf& walkOf) {
    const Selection& s = state.session.selection;
    // Without a single editable track, all tracks are joined in the short form, which drops the
    // words before the angle to keep the line short.
    if (s.editable()) {
        const int t = s.activeTrack;
        return (trackName(t) + trackClosure(state, walkOf, t, false)).toStdString();
    }
    QStringList parts;
    for (int t = 0; t < trackCount; ++t) {
        parts << trackName(t) + trackClosure(state, walkOf, t, true);
    }
    return parts.join(QStringLiteral(" · ")).toStdString();
}

} // namespace pellorin::ui
