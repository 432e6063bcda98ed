// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace pellorin::ui {

// Where Help > Manual looks, in this order: the working folder's
// manual/help.html, then the manual shipped with the program, beside the
// installed program (<program folder>/../share/pellorin/manual/help.html) and
// in the source tree it was built from.
QStringList manualPlaces(const QString& workingDir, const QString& programDir);

// The first place that holds a file; empty when none does.
QString findManual(const QStringList& places);

QString manualMissingMessage(const QString& workingDir);

} // namespace pellorin::ui
