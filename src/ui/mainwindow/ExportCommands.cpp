// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/ExportCommands.h"

#include "documents/ExportFormats.h"
#include "project/Project.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/mainwindow/PaperCommands.h"
#include "ui/widgets/PlanWidget.h"

namespace pellorin::ui {
namespace {

// The format among formats that path's extension names; the only one when
// there is one, whatever the extension.
const ExportFormat* formatAmong(const std::vector<const ExportFormat*>& formats,
                                const std::string& path) {
    // A lone format is taken even under a foreign extension. With several, the extension decides,
    // and a known format outside this group gives null as well, which exportTo turns into a
    // warning. The list must not be empty.
    if (formats.size() == 1) {
        return formats.front();
    }
    const ExportFormat* named = exportFormatOf(path);
    for (const ExportFormat* f : formats) {
        if (f == named) {
            return f;
        }
    }
    return nullptr;
}

} // namespace

ExportCommands::ExportCommands(Project& project, PlanWidget& plan, Dialogs& dialogs,
                               QObject* parent)
    : QObject(parent), project_(project), plan_(plan), dialogs_(dialogs) {
    setObjectName(QStringLiteral("exportCommands"));
}

// Replaces questions set earlier under the same name. exportTo looks them up by the name of the
// first format in its group, so questions set for a later format of a group are not asked.
void ExportCommands::setQuestions(const std::string& format, Questions questions) {
    questions_[format] = std::move(questions);
}

// Gathers the options, asks, and writes last: each early return before the write leaves no file
// behind. The list must hold at least one format, whose title, settings and extension stand for
// the whole group.
void ExportCommands::exportTo(const std::vector<const ExportFormat*>& formats) {
    const ExportFormat& first = *formats.front();
    const std::string title(first.title());
    const auto asked = questions_.find(first.name());
    const Questions* questions = asked == questions_.end() ? nullptr : &asked->second;

    ExportOptions options;
    options.request = paperRequestFor(project_);
    if (first.takes(ExportSetting::PictureSize)) {
        // The plan as the window shows it.
        options.shownPicture = plan_.surface().image();
    }
    if (questions != nullptr && questions->beforeFile && !questions->beforeFile(options)) {
        return;
    }
    const State& state = project_.state();
    FileRequest file;
    file.kind = FileDialogKind::Save;
    // Filters are joined with "|", so filters A and B give "A|B".
    for (const ExportFormat* f : formats) {
        file.filter += (file.filter.empty() ? "" : "|") + std::string(f->filter());
    }
    file.folder = state.session.paths.workingDir;
    // A circuit without a file title is proposed as "plan" with the first format's extension.
    const std::string name = state.session.fileTitle();
    file.name = (name.empty() ? std::string("plan") : name) + std::string(first.extension());
    file.title = "Export " + title;
    const auto path = dialogs_.chooseFile(file);
    if (!path || path->empty()) {
        return;
    }
    const ExportFormat* format = formatAmong(formats, *path);
    if (format == nullptr) {
        warn("Choose a file name that ends in " + extensionsText(formats) + ": " + *path);
        return;
    }
    if (questions != nullptr && questions->beforeWrite && !questions->beforeWrite(options)) {
        return;
    }
    if (const FileResult written = format->write(state, *path, options); !written.ok()) {
        warn(written.message);
        return;
    }
    emit fileWritten(QStringLiteral("%1 written to %2")
                         .arg(QString::fromStdString(title), QString::fromStdString(*path)));
}

void ExportCommands::warn(const std::string& text) {
    dialogs_.message(programName, text, MessageIcon::Exclamation, MessageButtons::Ok);
}

// Only neighbours are compared: titles X, X, Y make two groups, but X, Y, X make three. Formats
// sharing a title must therefore stand side by side in exportFormats. A group is created with its
// first format inside, so front() is valid for each.
std::vector<std::vector<const ExportFormat*>> exportMenuGroups() {
    std::vector<std::vector<const ExportFormat*>> groups;
    for (const ExportFormat* f : exportFormats()) {
        if (!groups.empty() && groups.back().front()->title() == f->title()) {
            groups.back().push_back(f);
        } else {
            groups.push_back({f});
        }
    }
    return groups;
}

} // namespace pellorin::ui
