// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/PaperCommands.h"

#include "project/Project.h"
#include "storage/FileAccess.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/widgets/TileMap.h"

#include <QDate>
#include <QDir>
#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QVBoxLayout>
#include <QWidget>
#include <new>

namespace pellorin::ui {
namespace {

// Prints the layout through Qt's print preview and asks the questions that come before a PDF
// export. Both turn the user's PaperChoice into a PaperRequest, let planPages work out the pages
// for the paper, and put their number to pagesAgreed before anything is drawn. While the preview
// is open, each of its paint requests runs the same paint function, which plans the pages afresh.
// memory_ carries the paper from one job to the next, and agreedPages_ is set back to 0 in each
// job, so that a yes holds for that job alone.
bool showPreview(QPrinter& printer, const std::function<void()>& paint, TileMap* map,
                 QWidget* parent) {
    QPrintPreviewDialog preview(&printer, parent);
    preview.setObjectName(QStringLiteral("frmPrintPreview"));
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&paint](QPrinter*) { paint(); });
    // The pages sit in a main window of the preview's own: the map docks beside them.
    auto* pages = preview.findChild<QPrintPreviewWidget*>();
    auto* frame = pages != nullptr ? qobject_cast<QMainWindow*>(pages->parentWidget()) : nullptr;
    if (map != nullptr && frame != nullptr) {
        auto* dock = new QDockWidget(QStringLiteral("Pages"), frame);
        dock->setObjectName(QStringLiteral("dockTileMap"));
        dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
        auto* side = new QWidget(dock);
        auto* column = new QVBoxLayout(side);
        auto* caption = new QLabel(QStringLiteral("Click a page to print it or leave it out."));
        caption->setWordWrap(true);
        column->addWidget(caption);
        column->addWidget(map, 1);
        dock->setWidget(side);
        frame->addDockWidget(Qt::LeftDockWidgetArea, dock);
        QObject::connect(map, &TileMap::picked, pages, &QPrintPreviewWidget::updatePreview);
    }
    return preview.exec() == QDialog::Accepted;
}

// Qt's print dialog proposes a file to print to in the current folder, when
// that lies in the home folder: the working folder, while the preview is open.
class CurrentFolder {
public:
    // An empty name has to be refused first, because QDir takes it as the current folder. changed_
    // becomes true only if the switch itself succeeded, so the destructor never goes back from a
    // move that was not made.
    explicit CurrentFolder(const QString& folder) : before_(QDir::currentPath()) {
        changed_ = !folder.isEmpty() && QDir(folder).exists() && QDir::setCurrent(folder);
    }
    ~CurrentFolder() {
        if (changed_) {
            QDir::setCurrent(before_);
        }
    }
    // A copy would set the folder back a second time, at a moment of its own.
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    QString before_;
    bool changed_ = false;
};

// Picks made on the map carry over to a new plan only if this is true. The number of tiles would
// not be enough: a 3 by 2 and a 2 by 3 grid both have six, in different places. There is no
// tolerance, so the slightest change of size or origin counts as a different tiling.
bool sameTiles(const Tiling& a, const Tiling& b) {
    return a.columns == b.columns && a.rows == b.rows && a.tileWidth == b.tileWidth &&
           a.tileHeight == b.tileHeight && a.left == b.left && a.top == b.top;
}

} // namespace

// The two default dialogs hold the window and not this object. The window is also the QObject
// parent, which deletes this object with itself.
PaperCommands::PaperCommands(Project& project, Dialogs& dialogs, QWidget* window)
    : QObject(window), project_(project), dialogs_(dialogs), window_(window),
      askChoice_([window](const QString& title, const PaperChoice& start) {
          return PrintScaleDialog::ask(title, start, window);
      }),
      preview_([window](QPrinter& printer, const std::function<void()>& paint, TileMap* map) {
          return showPreview(printer, paint, map, window);
      }) {
    setObjectName(QStringLiteral("paperCommands"));
    // An empty path gives a memory that reads and writes no file, so memory_ can be used from the
    // start.
    memory_ = std::make_unique<PaperMemory>(QString());
}

PaperCommands::~PaperCommands() = default;

// The memory must not be null: printing and the PDF questions use it without a check.
void PaperCommands::setPaperMemory(std::unique_ptr<PaperMemory> memory) {
    memory_ = std::move(memory);
}

PaperRequest paperRequestFor(const Project& project) {
    const State& state = project.state();
    PaperRequest r;
    // The title also becomes the name of the proposed PDF in mnuPrint_Click, so a circuit without
    // a file still needs one.
    r.title = state.session.filePath.empty() ? std::string("new project")
                                             : captionName(splitPath(state.session.filePath).title);
    r.date = QDate::currentDate().toString(Qt::ISODate).toStdString();
    r.look.picture = project.backgroundPicture();
    r.look.placement = project.backgroundPlacement();
    return r;
}

// The paper of the choice is not taken over here: printing reads it from the printer, and the
// export from its options.
PaperRequest PaperCommands::request(const PaperChoice& choice) const {
    PaperRequest r = paperRequestFor(project_);
    r.fullSize = choice.fullSize;
    r.tileRoom = choice.tileRoom;
    r.look.screenColours = choice.screenColours;
    return r;
}

// Up to maxPaperPages passes silently, more than maxPaperPagesAsked is refused without a question,
// and what lies between is asked. A yes is kept as a number: after agreeing to 40 pages, 40 or
// fewer pass, while 41 asks again. A no is not kept.
bool PaperCommands::pagesAgreed(long long pages, const char* manyQuestion) {
    if (pages <= maxPaperPages || pages <= agreedPages_) {
        return true;
    }
    if (pages > maxPaperPagesAsked) {
        warn(tooManyPagesMessage(pages));
        return false;
    }
    const QString question = QString::fromLatin1(manyQuestion).arg(pages);
    if (dialogs_.message(programName, question.toStdString(), MessageIcon::Question,
                         MessageButtons::YesNo) != Answer::Yes) {
        return false;
    }
    agreedPages_ = pages;
    return true;
}

void PaperCommands::mnuPrint_Click() {
    const auto choice = askChoice_(QStringLiteral("Print"), PaperChoice{});
    if (!choice) {
        return;
    }
    // Built once for the whole job: title, date and scale stay the same however often the preview
    // paints.
    const PaperRequest r = request(*choice);
    QPrinter printer(QPrinter::HighResolution);
    if (const auto& last = memory_->print()) {
        printer.setPageSize(last->size);
        printer.setPageOrientation(last->landscape ? QPageLayout::Landscape
                                                   : QPageLayout::Portrait);
    } else {
        printer.setPageSize(QPageSize(QPageSize::A4));
    }
    // Size, orientation and margins must be set before deviceArea reads the printer below, since
    // the pages are planned for that area.
    printer.setPageMargins(QMarginsF(pageMarginMm, pageMarginMm, pageMarginMm, pageMarginMm),
                           QPageLayout::Millimeter);
    printer.setDocName(QString::fromStdString(r.title));
    // Printing to a file proposes one in the working folder: named on the
    // printer where no printer is there to print on (a name would make a
    // file the default over a real printer), and otherwise from the current
    // folder, which is where the printer dialog looks.
    const QString workingDir = QString::fromStdString(project_.state().session.paths.workingDir);
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        printer.setOutputFileName(
            QDir(workingDir).filePath(QString::fromStdString(r.title) + QStringLiteral(".pdf")));
    }
    // This needs a name: a temporary would switch back at once. It lasts to the end of the method,
    // past the preview, and restores the folder on the early return too.
    const CurrentFolder folder(workingDir);
    if (setupPrinter_) {
        setupPrinter_(printer);
    }
    agreedPages_ = 0;
    // Planned once before the preview opens, so that the question about many pages comes first and
    // the map has its tiles.
    const PagePlan first = planPages(project_.state(), r, deviceArea(printer));
    if (!pagesAgreed(first.pageCount(), manyPagesQuestion)) {
        return;
    }
    // Owned by the preview once it shows it there.
    QPointer<TileMap> map;
    // Without tiles the map stays null, and showPreview then docks nothing.
    if (first.tiling) {
        map = new TileMap(project_.state(), r.look);
        map->setPages(*first.tiling, first.printedTiles);
    }
    const auto paint = [&] {
        // The paper may have changed in the preview: the pages picked on
        // the map count while the tiles stay the same.
        PagePlan pages = planPages(project_.state(), r, deviceArea(printer));
        if (map && pages.tiling) {
            // The same tiles keep the user's picks. Otherwise the map takes the new tiles and
            // their printed pages, and the old picks are gone.
            if (map->tiling() && sameTiles(*map->tiling(), *pages.tiling)) {
                pages.printedTiles = map->printed();
            } else {
                map->setPages(*pages.tiling, pages.printedTiles);
            }
        }
        // This runs at each paint request, yet stays quiet until the paper chosen in the preview
        // needs more pages than were agreed to.
        if (!pagesAgreed(pages.pageCount(), manyPagesQuestion)) {
            return;
        }
        // Nothing may leave the preview's paint request but a message.
        try {
            if (!paintPages(printer, project_.state(), r, pages)) {
                warn("The printer could not be used.");
            }
        } catch (const std::bad_alloc&) {
            warn("There is not enough memory to print the plan.");
        }
    };
    preview_(printer, paint, map.data());
    // If the preview docked the map, the map was deleted with the dialog and the QPointer is null,
    // so this does nothing. If there was no place to dock it, it is deleted here.
    delete map.data();
    // The paper as the page setup left it, printed or not.
    const QPageLayout used = printer.pageLayout();
    memory_->setPrint({used.pageSize(), used.orientation() == QPageLayout::Landscape});
}

// Both functions hold this object, so it must outlive them. beforeFile has to run first, as
// beforeWrite plans from the paper and request it leaves in the options.
ExportCommands::Questions PaperCommands::pdfQuestions() {
    ExportCommands::Questions questions;
    questions.beforeFile = [this](ExportOptions& options) {
        PaperChoice start;
        start.paper = memory_->exportPaper();
        const auto choice = askChoice_(QStringLiteral("Export PDF"), start);
        if (!choice) {
            return false;
        }
        options.paper = choice->paper.value_or(Paper{});
        // Kept before a file is chosen, so the paper is remembered even if the export is given up
        // later.
        memory_->setExportPaper(options.paper);
        options.request = request(*choice);
        // Set after the assignment above, which replaces the whole request.
        options.request.sheet = true;
        return true;
    };
    questions.beforeWrite = [this](ExportOptions& options) {
        const long long pages =
            planPages(project_.state(), options.request, printableArea(options.paper)).pageCount();
        agreedPages_ = 0;
        if (!pagesAgreed(pages, manyExportPagesQuestion)) {
            return false;
        }
        options.pagesAgreed = pages;
        return true;
    };
    return questions;
}

void PaperCommands::warn(const std::string& text) {
    dialogs_.message(programName, text, MessageIcon::Exclamation, MessageButtons::Ok);
}

} // namespace pellorin::ui
