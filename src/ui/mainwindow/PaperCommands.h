#pragma once

#include "documents/PlanPages.h"
#include "ui/dialogs/PrintScaleDialog.h"

#include <QObject>
#include <functional>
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
// Export PDF... and Export SVG... into files the user chooses. All draw the
// whole layout to scale and change nothing.
class PaperCommands : public QObject {
    Q_OBJECT
public:
    using ChoiceAsker = std::function<std::optional<PaperChoice>(const QString& title)>;
    // Shows the pages before printing; paint draws them onto the printer.
    // With tiles, the map of them goes beside the pages, where a click
    // prints a page or leaves it out. False when the user cancelled.
    using Preview =
        std::function<bool(QPrinter& printer, const std::function<void()>& paint, TileMap* map)>;

    PaperCommands(Project& project, Dialogs& dialogs, QWidget* window);
    ~PaperCommands() override;

    void mnuPrint_Click();
    void mnuExportPdf_Click();
    void mnuExportSvg_Click();

    // What tests answer instead of the dialogs.
    void setChoiceAsker(ChoiceAsker asker) { askChoice_ = std::move(asker); }
    void setPreview(Preview preview) { preview_ = std::move(preview); }
    // Called on the printer before the preview opens (a test sends it to a file).
    void setPrinterSetup(std::function<void(QPrinter&)> setup) { setupPrinter_ = std::move(setup); }

private:
    PaperRequest request(const PaperChoice& choice) const;
    // Asks when the pages are more than are printed without asking.
    bool pagesAgreed(long long pages);
    std::optional<std::string> chooseTarget(const char* filter, const char* extension,
                                            const char* title);
    void warn(const std::string& text);

    Project& project_;
    Dialogs& dialogs_;
    QWidget* window_;
    ChoiceAsker askChoice_;
    Preview preview_;
    std::function<void(QPrinter&)> setupPrinter_;
    long long agreedPages_ = 0;
};

inline constexpr const char* manyPagesQuestion = "The plan needs %1 pages. Print them all?";

} // namespace pellorin::ui
