// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "documents/PlanPages.h"
#include "ui/dialogs/PrintScaleDialog.h"
#include "ui/mainwindow/ExportCommands.h"
#include "ui/mainwindow/PaperMemory.h"

#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QPrinter;
class QWidget;

namespace pellorin {
class Project;
} // namespace pellorin

namespace pellorin::ui {

class Dialogs;
class TileMap;

// The Circuit menu's paper output: Print... through the print preview, and
// the questions of Export > PDF...: the paper, before the file is chosen, and
// whether to write that many pages, after. Both draw the whole layout to
// scale and change nothing. The paper of the last print and of the last PDF
// are remembered, with a memory for the next run.
class PaperCommands : public QObject {
    Q_OBJECT
public:
    // The choice asked for, starting from the one given.
    using ChoiceAsker =
        std::function<std::optional<PaperChoice>(const QString& title, const PaperChoice& start)>;
    // Shows the pages before printing; paint draws them onto the printer.
    // With tiles, the map of them goes beside the pages, where a click
    // prints a page or leaves it out. False when the user cancelled.
    using Preview =
        std::function<bool(QPrinter& printer, const std::function<void()>& paint, TileMap* map)>;

    PaperCommands(Project& project, Dialogs& dialogs, QWidget* window);
    ~PaperCommands() override;

    void mnuPrint_Click();
    // What Export > PDF... asks.
    ExportCommands::Questions pdfQuestions();

    // What tests answer instead of the dialogs.
    void setChoiceAsker(ChoiceAsker asker) { askChoice_ = std::move(asker); }
    void setPreview(Preview preview) { preview_ = std::move(preview); }
    // Called on the printer before the preview opens (a test sends it to a file).
    void setPrinterSetup(std::function<void(QPrinter&)> setup) { setupPrinter_ = std::move(setup); }
    // Where the paper is remembered for the next run; without it, for this run only.
    void setPaperMemory(std::unique_ptr<PaperMemory> memory);

signals:
    // A file was written: the message names it.
    void fileWritten(const QString& message);

private:
    PaperRequest request(const PaperChoice& choice) const;
    // Asks when the pages are more than are printed without asking, in the
    // words of the question given.
    bool pagesAgreed(long long pages, const char* question);
    void warn(const std::string& text);

    Project& project_;
    Dialogs& dialogs_;
    QWidget* window_;
    ChoiceAsker askChoice_;
    Preview preview_;
    std::function<void(QPrinter&)> setupPrinter_;
    std::unique_ptr<PaperMemory> memory_;
    long long agreedPages_ = 0;
};

// What the plan on paper is called and dated, and the picture under it.
PaperRequest paperRequestFor(const Project& project);

inline constexpr const char* manyPagesQuestion = "The plan needs %1 pages. Print them all?";
inline constexpr const char* manyExportPagesQuestion = "The plan needs %1 pages. Export them all?";

} // namespace pellorin::ui
