/*
 * Rewrites pipe-separated pairs of label and patterns as Qt name filters: "Tracks|*.a;*.b" becomes
 * "Tracks (*.a *.b)".
 */
#include "ui/FileFilter.h"

#include <QString>

namespace pellorin::ui {

QStringList qtNameFilters(std::string_view pipeFilter) {
    const QStringList parts =
        QString::fromUtf8(pipeFilter.data(), static_cast<qsizetype>(pipeFilter.size()))
            .split(QLatin1Char('|'));
    QStringList filters;
    // The bound needs a whole pair, so a last label without patterns is dropped, as is an empty
    // input.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns) {
            p = p.trimmed();
        }
        filters << parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                       QLatin1Char(')');
    }
    return filters;
}

} // namespace pellorin::ui
