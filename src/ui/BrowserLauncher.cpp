/*
 * Opens a local file in the desktop's default browser. openInBrowser gets the text/html handler's
 * command line by way of xdg-mime and the desktop entry, then cuts it down to the program with
 * browserCommand and browserProgram, in that order. An empty string stands for failure along this
 * path: it passes through both cuts unchanged and leads to the fallback, QDesktopServices.
 */
#include "ui/BrowserLauncher.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>
#include <algorithm>

namespace pellorin::ui {
namespace {

std::string trimSpaces(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = s.find_last_not_of(' ');
    return std::string(s.substr(first, last - first + 1));
}

// Matches whole words only, so "--url=%u" stays in the line and is left to browserCommand and
// browserProgram.
bool isFieldCode(const QString& word) {
    static const QStringList codes = {"%f", "%F", "%u", "%U", "%d", "%D", "%n",
                                      "%N", "%i", "%c", "%k", "%v", "%m"};
    return codes.contains(word);
}

// Desktop file IDs map "vendor-app.desktop" to "vendor/app.desktop" as well.
QString locateDesktopEntry(QString id) {
    for (;;) {
        const QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id);
        if (!path.isEmpty()) {
            return path;
        }
        const qsizetype dash = id.indexOf(QLatin1Char('-'));
        if (dash < 0) {
            return {};
        }
        // One more dash is replaced each round, from the left: "a-b-c.desktop", "a/b-c.desktop",
        // "a/b/c.desktop". The loop ends when no dash is left.
        id[dash] = QLatin1Char('/');
    }
}

} // namespace

std::string browserCommand(std::string_view commandLine) {
    std::string s(commandLine);
    std::replace(s.begin(), s.end(), '"', ' ');
    s = trimSpaces(s);
    const auto percent = s.rfind('%');
    if (percent != std::string::npos) {
        s = trimSpaces(std::string_view(s).substr(0, percent));
    }
    return s;
}

std::string browserProgram(std::string_view command) {
    std::string s = trimSpaces(command);
    // "viewer --new-window" leaves "viewer". Spaces not followed by a dash stay, so a path
    // containing spaces is kept whole.
    const auto option = s.find(" -");
    if (option != std::string::npos) {
        s = trimSpaces(std::string_view(s).substr(0, option));
    }
    return s;
}

std::string desktopEntryCommandLine(std::string_view desktopFileText) {
    const QStringList lines =
        QString::fromUtf8(desktopFileText.data(), static_cast<qsizetype>(desktopFileText.size()))
            .split(QLatin1Char('\n'));
    bool inEntry = false;
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Other groups can have Exec lines of their own; those are passed over.
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inEntry || !line.startsWith(QLatin1String("Exec"))) {
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // The exact comparison keeps out longer keys that merely begin with "Exec", and the
        // trimming accepts "Exec = viewer".
        if (eq < 0 || line.left(eq).trimmed() != QLatin1String("Exec")) {
            continue;
        }
        QStringList words = line.mid(eq + 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        words.removeIf(isFieldCode);
        return words.join(QLatin1Char(' ')).toStdString();
    }
    return {};
}

std::string defaultHtmlHandlerCommandLine() {
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/html")});
    // Blocks the caller for up to three seconds. waitForFinished also returns false when xdg-mime
    // could not be started.
    if (!query.waitForFinished(3000) || query.exitStatus() != QProcess::NormalExit ||
        query.exitCode() != 0) {
        return {};
    }
    const QString id = QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
    if (id.isEmpty()) {
        return {};
    }
    // When no entry is found the path is empty and open fails, which gives the empty result too.
    QFile entry(locateDesktopEntry(id));
    if (!entry.open(QIODevice::ReadOnly)) {
        return {};
    }
    return desktopEntryCommandLine(entry.readAll().toStdString());
}

QUrl browserUrl(const QString& file) {
    return QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
}

bool openInBrowser(const QString& file) {
    const std::string program = browserProgram(browserCommand(defaultHtmlHandlerCommandLine()));
    const QUrl url = browserUrl(file);
    // An argument list, never a shell command line, and a file:// URL, never a
    // bare path: the file name can neither change what is run nor pass for an
    // option ("-...").
    if (!program.empty() &&
        QProcess::startDetached(QString::fromStdString(program), {url.toString()})) {
        return true;
    }
    // Also reached when a program was found but did not start.
    return QDesktopServices::openUrl(url);
}

} // namespace pellorin::ui
