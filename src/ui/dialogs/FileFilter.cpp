// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/FileFilter.h"

#include <QString>

namespace pellorin::ui {

// Splits a pipe-separated filter text into description and pattern pairs, and builds from them
// either a dialog's name filters or the extensions for saving. Both lists walk the pairs in the
// same order, so a filter and its suffix share an index.
QStringList qtNameFilters(std::string_view pipeFilter) {
    const QStringList parts =
        QString::fromUtf8(pipeFilter.data(), static_cast<qsizetype>(pipeFilter.size()))
            .split(QLatin1Char('|'));
    QStringList filters;
    // A description left without a pattern is dropped: "A|*.a|B" gives one filter.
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

namespace {

QString suffixOf(const QString& patterns) {
    const QString first = patterns.split(QLatin1Char(';')).first().trimmed();
    if (!first.startsWith(QStringLiteral("*."))) {
        return {};
    }
    const QString suffix = first.mid(2);
    // A wildcard or a second dot empties the suffix: "*.*" and "*.tar.gz" both give none.
    for (const QChar c : suffix) {
        if (!c.isLetterOrNumber()) {
            return {};
        }
    }
    return suffix;
}

} // namespace

QString defaultSuffix(std::string_view pipeFilter) {
    const QStringList suffixes = defaultSuffixes(pipeFilter);
    return suffixes.isEmpty() ? QString() : suffixes.first();
}

QStringList defaultSuffixes(std::string_view pipeFilter) {
    const QStringList parts =
        QString::fromUtf8(pipeFilter.data(), static_cast<qsizetype>(pipeFilter.size()))
            .split(QLatin1Char('|'));
    QStringList suffixes;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // An empty suffix is added too, or the later ones would slip to another filter's index.
        suffixes << suffixOf(parts[i + 1]);
    }
    return suffixes;
}

} // namespace pellorin::ui
