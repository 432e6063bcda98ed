// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/desktop/ManualLocation.h"

#include <QDir>
#include <QFileInfo>

namespace pellorin::ui {

// Builds the ordered list of paths where the manual may be, and picks the first that is a file.
// The order of the list is the order of preference. The working folder must end in a slash, as the
// names are appended to it directly.
QStringList manualPlaces(const QString& workingDir, const QString& programDir) {
    QStringList places{workingDir + QStringLiteral("manual/help.html")};
    if (!programDir.isEmpty()) {
        // The ".." is resolved in the text alone: "/usr/bin" gives
        // "/usr/share/pellorin/manual/help.html".
        places << QDir::cleanPath(programDir +
                                  QStringLiteral("/../share/pellorin/manual/help.html"));
    }
    places << QStringLiteral(PELLORIN_SOURCE_MANUAL "/help.html");
    return places;
}

QString findManual(const QStringList& places) {
    for (const QString& place : places) {
        if (QFileInfo(place).isFile()) {
            return place;
        }
    }
    return {};
}

QString manualMissingMessage(const QString& workingDir) {
    return QStringLiteral("The manual %1manual/help.html was not found, nor one shipped with the "
                          "program.")
        .arg(workingDir);
}

} // namespace pellorin::ui
