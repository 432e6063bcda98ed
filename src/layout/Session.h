// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/SystemInfo.h"
#include "layout/CarSettings.h"
#include "layout/Paths.h"
#include "layout/Selection.h"
#include "layout/ViewState.h"

#include <string>

namespace pellorin {

inline constexpr const char* captionPrefix = "Pellorin - ";

// What this run is doing with the document: the selection, the view, the
// window's switches and the file it came from. Never an undo step.
struct Session {
    Selection selection;
    ViewState view;
    bool numbersShown = false; // "Display Numbers"
    // The system whose piece buttons are shown; the first at the start.
    SystemId shownSystem = 1;
    bool aboutFromMenu = false;
    Paths paths;
    CarSettings car;      // from the settings file
    std::string filePath; // the track file loaded or saved last; empty for a new project

    // "Pellorin - oval" for /home/ann/oval.trk, "Pellorin - new project" without a file.
    std::string caption() const;
    // The name Save proposes: the caption's name, empty for a new project.
    std::string fileTitle() const;
};

// A path split at its last "/": the folder with its trailing "/", and the title.
struct PathParts {
    std::string folder;
    std::string title;
};
PathParts splitPath(const std::string& path);

// The caption's name for a file title: the title without its extension (a
// title without one, or starting with its only dot, is kept whole).
std::string captionName(const std::string& title);

} // namespace pellorin
