// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Commands.h"
#include "cli/LayoutInput.h"
#include "cli/OutputFile.h"
#include "documents/BuildingGuide.h"
#include "documents/PictureMemory.h"
#include "drawing/raster/RasterSurface.h"
#include "redraw/Redraw.h"

namespace pellorin::cli {
namespace {

// Writes the building guide of a track file into an existing folder. A run first works out the
// names of the files to come and refuses them if they would hit an input, then loads the track,
// checks the folder and the memory, draws the plan into a RasterSurface and hands its pixels to
// writeBuildingGuide. The folder reaches that writer through the state's working directory and not
// as an argument. Problems the helpers report as text are passed on as InputError.
constexpr const char* dirOptionName = "--dir";
// The picture is square. The help text below spells the size out, and nominalPictureSize holds the
// same number for export, so a change here concerns both.
constexpr int planSize = 337; // the main window's picture

class GuideCommand : public Command {
public:
    GuideCommand() {
        syntax_.options.push_back({dirOptionName, "DIR",
                                   "Write the guide and its pictures into DIR, which must exist.",
                                   true});
        syntax_.options.push_back(settingsOption());
    }

    const CommandSyntax& syntax() const override { return syntax_; }
    bool rendersText() const override { return true; }

    void run(const ParsedArgs& args, CommandOutput& output) const override {
        const std::string given = *args.value(dirOptionName);
        std::string dir = given;
        // "plans" becomes "plans/" and "plans/" stays as it is. An empty DIR is left empty,
        // because a slash added to it would name the root folder.
        if (!dir.empty() && dir.back() != '/') {
            dir += '/';
        }
        // The state has to exist before the file names do, since buildingGuideFiles derives them
        // from it.
        auto state = startedState(args.value(settingsOptionName), output);
        std::vector<std::string> files;
        for (const std::string& name : buildingGuideFiles(*state)) {
            files.push_back(dir + name);
        }
        // The names are checked before the load, and the whole list at once, so a clash stops the
        // command while the folder is still untouched. The option is reported as typed, without
        // the added slash.
        refuseOutputsOnInputs(dirOptionName, given, files, args);
        loadLayout(*state, args.positionals.at(0), output);
        // Set after the load, so nothing the load does to the session can replace it, and before
        // writeBuildingGuide, which gets the folder no other way.
        state->session.paths.workingDir = dir;
        // Before anything is drawn.
        if (const std::string problem = workingFolderProblem(dir); !problem.empty()) {
            throw InputError(problem);
        }
        const QSize pixels(planSize, planSize);
        const std::string planFile = dir + "track.gif";
        // Memory is checked twice: here by the size alone, before anything is allocated, and below
        // on the finished surface, where a null image means that the allocation failed.
        if (const std::string problem = pictureMemoryProblem(pixels); !problem.empty()) {
            throw InputError(couldNotWrite(planFile, problem));
        }
        RasterSurface plan(pixels);
        if (plan.pixels().isNull()) {
            throw InputError(couldNotWrite(planFile, notEnoughMemoryFor(pixels)));
        }
        // The plan is drawn from the state as loadLayout left it; unlike export, this command has
        // no options that choose a track or a cursor.
        redraw_Track(*state, plan);
        if (const DocumentResult written = writeBuildingGuide(*state, QImage(), plan.pixels());
            !written.ok()) {
            throw InputError(written.error);
        }
    }

private:
    CommandSyntax syntax_{
        "guide",
        "Write the building guide of a track file: guide.html with its GIF pictures.",
        {"TRACKFILE"},
        {},
        "Loads TRACKFILE as Circuit > Load does and writes what Circuit > Create Instructions "
        "writes, with DIR as the working folder: a picture of every catalogue piece, named by "
        "its code (C160.gif, N10110.gif, ...), the plan as track.gif at 337 x 337 pixels as the "
        "main window shows it after loading, and guide.html, which shows the plan and then "
        "every track's pieces in laying order. The project name in the guide is TRACKFILE's "
        "name without its extension. Files of the same names in DIR are replaced atomically, and "
        "all are on disk when the command ends; a symbolic link of one of these names in DIR "
        "is refused, never written through. After an error the pictures written before it "
        "stay and there is no guide.html.\n"};
};

} // namespace

std::unique_ptr<Command> makeGuideCommand() {
    return std::make_unique<GuideCommand>();
}

} // namespace pellorin::cli
