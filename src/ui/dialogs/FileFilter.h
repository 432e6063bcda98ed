// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <string_view>

namespace pellorin::ui {

// "Windows Bitmap (*.bmp)|*.bmp|GIF (*.gif)|*.gif" as Qt name filters, one per
// description/pattern pair: the description followed by its patterns in
// parentheses, "Windows Bitmap (*.bmp) (*.bmp)". With the dialog's option to
// hide filter details the user sees the description alone.
QStringList qtNameFilters(std::string_view pipeFilter);

// The extension a save dialog adds to a name typed without one: "trk" for a
// filter whose first pattern is "*.trk"; empty where that pattern is not a
// plain extension.
QString defaultSuffix(std::string_view pipeFilter);
// The same for each description/pattern pair, in order.
QStringList defaultSuffixes(std::string_view pipeFilter);

} // namespace pellorin::ui
