// SPDX-License-Identifier: GPL-3.0-or-later
// The plan as a picture: BMP, PNG or GIF, as the window shows it or drawn
// anew at a size.
#include "documents/ExportFormats.h"
#include "documents/PictureFile.h"
#include "documents/PictureMemory.h"
#include "drawing/raster/RasterSurface.h"
#include "driving/OverlapCheck.h"
#include "redraw/OverlapMarks.h"
#include "redraw/Redraw.h"
#include "storage/FileAccess.h"

namespace pellorin {
namespace {

// Saves the plan as a bitmap in one of three formats, with one class serving them all: each object
// differs only in the format and strings given to its constructor. write() either encodes a
// picture it is handed or draws the plan anew on a square raster surface, with the overlap marks
// last. Both ways end in writePicture(), which encodes and saves.
class PictureExport : public ExportFormat {
public:
    PictureExport(PictureFormat format, const char* name, const char* filter, const char* extension)
        : format_(format), name_(name), filter_(filter), extension_(extension) {}

    std::string_view name() const override { return name_; }
    std::string_view title() const override { return "Bitmap"; }
    std::string_view menuText() const override { return "&Bitmap..."; }
    std::string_view filter() const override { return filter_; }
    std::string_view extension() const override { return extension_; }
    bool takes(ExportSetting setting) const override {
        switch (setting) {
        case ExportSetting::ShownTrack:
        case ExportSetting::PictureSize:
        case ExportSetting::OverlapMarks:
            return true;
        // The compression level means something for PNG alone, so the other two formats do not
        // offer it.
        case ExportSetting::PngCompression:
            return format_ == PictureFormat::Png;
        default:
            return false;
        }
    }

    FileResult write(const State& state, const std::string& target,
                     const ExportOptions& options) const override {
        // A picture handed in is saved as it is: pictureSize and overlapMarks have no effect on
        // this path.
        if (!options.shownPicture.isNull()) {
            return writePicture(target, options.shownPicture, format_, options.pngCompression);
        }
        // Said before anything is drawn, the same for every format.
        const QSize pixels(options.pictureSize, options.pictureSize);
        if (const std::string problem = pictureMemoryProblem(pixels); !problem.empty()) {
            return FileResult::failure(couldNotSave(target, problem));
        }
        RasterSurface surface(pixels);
        // The check above has given its trial memory back, so the real allocation can still fail;
        // a null image shows that.
        if (surface.pixels().isNull()) {
            return FileResult::failure(couldNotSave(target, notEnoughMemoryFor(pixels)));
        }
        redraw_Track(state, surface);
        // The marks come after the redraw, which would otherwise paint over them.
        if (options.overlapMarks) {
            drawOverlapMarks(state, findOverlaps(state.catalogue, state.document), surface);
        }
        return writePicture(target, surface.pixels(), format_, options.pngCompression);
    }

private:
    PictureFormat format_;
    // The strings are not copied, and name(), filter() and extension() hand out views of them, so
    // they must outlive the object. makePictureExports() passes string literals, which last as
    // long as the program.
    const char* name_;
    const char* filter_;
    const char* extension_;
};

} // namespace

std::vector<std::unique_ptr<ExportFormat>> makePictureExports() {
    std::vector<std::unique_ptr<ExportFormat>> formats;
    formats.push_back(std::make_unique<PictureExport>(PictureFormat::Bmp, "bmp",
                                                      "BMP pictures (*.bmp)|*.bmp", ".bmp"));
    formats.push_back(std::make_unique<PictureExport>(PictureFormat::Png, "png",
                                                      "PNG pictures (*.png)|*.png", ".png"));
    formats.push_back(std::make_unique<PictureExport>(PictureFormat::Gif, "gif",
                                                      "GIF pictures (*.gif)|*.gif", ".gif"));
    return formats;
}

} // namespace pellorin
