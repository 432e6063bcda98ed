// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "documents/PngWriter.h"
#include "documents/PaperLayout.h"
#include "documents/PlanPages.h"
#include "layout/State.h"
#include "storage/FileResult.h"

#include <QImage>
#include <string>
#include <string_view>

namespace pellorin {

// What an export is asked for besides the layout: the choices of a window's
// dialogs or of a command line. Each format reads what it takes and leaves
// the rest alone.
struct ExportOptions {
    // A picture: the one the window shows is written as it is; without it
    // the plan is drawn anew, pictureSize pixels square, with the overlapping
    // pieces marked when overlapMarks says so.
    QImage shownPicture;
    int pictureSize = 337;
    int pngCompression = defaultPngCompression;
    bool overlapMarks = false;
    // Paper: what goes on it, and its size. A PDF of more pages than
    // maxPaperPages is refused unless the user agreed to that many.
    PaperRequest request;
    Paper paper;
    long long pagesAgreed = 0;
};

// The choices a format takes, for a command line to offer and to refuse.
enum class ExportSetting {
    ShownTrack,     // the chosen track, its current element and the numbers
    PictureSize,    // pixels
    PngCompression, // zlib level
    OverlapMarks,   // overlapping pieces marked over a picture
    Scale,          // 1:N
    FullSize,       // tiles at 1:1, and those of the room with them
    Paper,          // paper size and orientation
    Sheet,          // the plan sheet first
    ScreenColours,  // the settings' colours instead of ink on white
};

// One file format a plan is exported to. A format is registered once
// (ExportFormats.h); the Circuit menu's Export entries and pellorin-cli's
// export and render take it from there.
class ExportFormat {
public:
    virtual ~ExportFormat() = default;

    // "pdf": what a command line calls it (--format), lower case.
    virtual std::string_view name() const = 0;
    // "PDF": the dialog's "Export PDF" and the status bar's "PDF written
    // to ...". Formats of the same title share one menu entry.
    virtual std::string_view title() const = 0;
    // The menu entry with its mnemonic: "P&DF...".
    virtual std::string_view menuText() const = 0;
    // Description and pattern: "PDF files (*.pdf)|*.pdf".
    virtual std::string_view filter() const = 0;
    // ".pdf": what a file of this format ends in, and what a name chosen
    // without one gets.
    virtual std::string_view extension() const = 0;
    virtual bool takes(ExportSetting setting) const = 0;

    // Writes the plan of state to target, replacing a file there
    // atomically: on failure the old file is whole, or no file appears.
    // Reads the state only.
    virtual FileResult write(const State& state, const std::string& target,
                             const ExportOptions& options) const = 0;
};

} // namespace pellorin
