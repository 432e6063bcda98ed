/*
 * Splits a pipe-separated filter text at its bars and builds from the parts either Qt name filters
 * or a default suffix, keeping no state between calls.
 */
#include "ui/dialogs/FileFilter.h"

#include <QString>

namespace pellorin::ui {

QStringList qtNameFilters(std::string_view pipeFilter) {
    const QStringList parts =
        QString::fromUtf8(pipeFilter.data(), static_cast<qsizetype>(pipeFilter.size()))
            .split(QLatin1Char('|'));
    QStringList filters;
    // A last description without a pattern is dropped, and an empty text splits into one part and
    // so gives no filters. "Images|*.bmp; *.gif" becomes "Images (*.bmp *.gif)".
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

QString defaultSuffix(std::string_view pipeFilter) {
    const QStringList parts =
        QString::fromUtf8(pipeFilter.data(), static_cast<qsizetype>(pipeFilter.size()))
            .split(QLatin1Char('|'));
    if (parts.size() < 2) {
        return {};
    }
    const QString first = parts[1].split(QLatin1Char(';')).first().trimmed();
    if (!first.startsWith(QStringLiteral("*."))) {
        return {};
    }
    const QString suffix = first.mid(2);
    // This turns away "*.*", which leaves "*", and also "*.tar.gz", because of its inner dot.
    for (const QChar c : suffix) {
        if (!c.isLetterOrNumber()) {
            return {};
        }
    }
    return suffix;
}

} // namespace pellorin::ui
