// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <string>
#include <string_view>

namespace pellorin::ui {

// The program part of a browser's registered command line: double quotes
// become spaces, the ends are trimmed, and a last "%" with everything after it
// (a trailing "%1" or "%u") is dropped.
std::string browserCommand(std::string_view commandLine);

// browserCommand's result without options: cut before the first word that
// starts with "-". Dashes inside a program name ("firefox-esr") stay.
std::string browserProgram(std::string_view command);

// The Exec line of a desktop entry's [Desktop Entry] group without its field
// codes (%u, %U, %f, %F, ...); empty when there is none.
std::string desktopEntryCommandLine(std::string_view desktopFileText);

// The command line of the desktop's default handler of text/html, looked up
// with xdg-mime and the handler's desktop entry in the XDG data folders;
// empty when there is none.
std::string defaultHtmlHandlerCommandLine();

// The file:// URL of a local file, its path made absolute.
QUrl browserUrl(const QString& file);

// Called once, from the event loop, when it is known whether the browser
// took the file: false when its program could not be started or ended with
// an error.
using BrowserOutcome = std::function<void(bool opened)>;

// Starts `program` with `url` as its one argument (no shell is involved) in a
// session of its own, so that it outlives Pellorin. It is judged by how it
// ends: one that cannot be started, or that ends with an error within
// watchSeconds, has failed; one that ends well, or still runs by then (a
// browser may run for hours), has opened the file. `context` going away
// first drops the outcome.
void startBrowser(const QString& program, const QUrl& url, QObject* context, BrowserOutcome outcome,
                  int watchSeconds = 10);

// Opens a local HTML file in the default browser: the program of the
// desktop's text/html handler, or xdg-open where there is none, is started
// with the file's browserUrl by startBrowser.
void openInBrowser(const QString& file, QObject* context, BrowserOutcome outcome);

} // namespace pellorin::ui
