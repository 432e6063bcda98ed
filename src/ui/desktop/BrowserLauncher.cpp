// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/desktop/BrowserLauncher.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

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
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inEntry || !line.startsWith(QLatin1String("Exec"))) {
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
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
    if (!query.waitForFinished(3000) || query.exitStatus() != QProcess::NormalExit ||
        query.exitCode() != 0) {
        return {};
    }
    const QString id = QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
    if (id.isEmpty()) {
        return {};
    }
    QFile entry(locateDesktopEntry(id));
    if (!entry.open(QIODevice::ReadOnly)) {
        return {};
    }
    return desktopEntryCommandLine(entry.readAll().toStdString());
}

QUrl browserUrl(const QString& file) {
    return QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
}

namespace {

// What the watcher writes back: the program ended well, or it failed.
constexpr char endedWell = 'O';
constexpr char failedToRun = 'F';

// Waits, in the event loop, for the one byte the watcher process writes
// back, or for the end of the pipe: the watcher was stopped by its alarm
// while the program still ran.
class BrowserWatch : public QObject {
public:
    BrowserWatch(pid_t watcher, int readEnd, BrowserOutcome outcome, QObject* parent)
        : QObject(parent), watcher_(watcher), fd_(readEnd),
          notifier_(readEnd, QSocketNotifier::Read), outcome_(std::move(outcome)) {
        connect(&notifier_, &QSocketNotifier::activated, this, &BrowserWatch::report);
    }
    ~BrowserWatch() override {
        if (watcher_ > 0) {
            // Only the watcher: the program runs in a session of its own.
            ::kill(watcher_, SIGKILL);
            ::waitpid(watcher_, nullptr, 0);
        }
        ::close(fd_);
    }
    BrowserWatch(const BrowserWatch&) = delete;
    BrowserWatch& operator=(const BrowserWatch&) = delete;

private:
    void report() {
        char byte = endedWell;
        ssize_t n = 0;
        do {
            n = ::read(fd_, &byte, 1);
        } while (n < 0 && errno == EINTR);
        notifier_.setEnabled(false);
        ::waitpid(watcher_, nullptr, 0);
        watcher_ = -1;
        // No byte: the alarm ended the watch with the program still running.
        outcome_(n <= 0 || byte == endedWell);
        deleteLater();
    }

    pid_t watcher_;
    int fd_;
    QSocketNotifier notifier_;
    BrowserOutcome outcome_;
};

void reportLater(QObject* context, BrowserOutcome outcome, bool opened) {
    QTimer::singleShot(0, context, [outcome = std::move(outcome), opened] { outcome(opened); });
}

} // namespace

void startBrowser(const QString& program, const QUrl& url, QObject* context, BrowserOutcome outcome,
                  int watchSeconds) {
    const QString path = QStandardPaths::findExecutable(program);
    int fds[2];
    if (path.isEmpty() || ::pipe2(fds, O_CLOEXEC) != 0) {
        reportLater(context, std::move(outcome), false);
        return;
    }
    // Everything the children need is made before the fork: after it they
    // call only what is safe between fork and exec.
    const QByteArray file = QFile::encodeName(path);
    const QByteArray argument = url.toEncoded();
    char* const argv[] = {const_cast<char*>(file.constData()),
                          const_cast<char*>(argument.constData()), nullptr};
    const unsigned alarmSeconds = static_cast<unsigned>(std::max(1, watchSeconds));

    const pid_t watcher = ::fork();
    if (watcher < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        reportLater(context, std::move(outcome), false);
        return;
    }
    if (watcher == 0) {
        // The watcher: starts the program in a new session and reports how
        // it ends, unless its alarm ends the watch first.
        ::close(fds[0]);
        // Qt's own handlers and the window's signal mask stay behind: the
        // alarm must end the watcher and the program must be waited for.
        ::signal(SIGCHLD, SIG_DFL);
        ::signal(SIGALRM, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            ::setsid();
            ::execv(argv[0], argv);
            ::_exit(127);
        }
        char byte = failedToRun;
        if (child > 0) {
            ::alarm(alarmSeconds);
            int status = 0;
            pid_t waited = 0;
            do {
                waited = ::waitpid(child, &status, 0);
            } while (waited < 0 && errno == EINTR);
            if (waited == child && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
                byte = endedWell;
            }
        }
        [[maybe_unused]] const ssize_t written = ::write(fds[1], &byte, 1);
        ::_exit(0);
    }
    ::close(fds[1]);
    new BrowserWatch(watcher, fds[0], std::move(outcome), context);
}

void openInBrowser(const QString& file, QObject* context, BrowserOutcome outcome) {
    const std::string handler = browserProgram(browserCommand(defaultHtmlHandlerCommandLine()));
    // A file:// URL, never a bare path: the file name cannot pass for an
    // option ("-...").
    startBrowser(handler.empty() ? QStringLiteral("xdg-open") : QString::fromStdString(handler),
                 browserUrl(file), context, std::move(outcome));
}

} // namespace pellorin::ui
