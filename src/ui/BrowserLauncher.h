#pragma once

#include <QString>
#include <QUrl>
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

// Opens a local HTML file in the default browser: the handler's program is
// started with the file's browserUrl as its one argument (no shell is involved); failing
// that, the desktop's URL handler is asked. False when neither could start.
bool openInBrowser(const QString& file);

} // namespace pellorin::ui
