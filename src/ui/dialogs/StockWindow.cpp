// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/StockWindow.h"

#include "bom/StockEntry.h"
#include "numbers/NumberText.h"
#include "project/Project.h"
#include "storage/SettingsFile.h"
#include "ui/widgets/TwipLayout.h"
#include "ui/widgets/Twips.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cassert>
#include <map>

namespace pellorin::ui {
namespace {

// Shows a row of two text boxes for each catalogue row listed as loose track, and carries the
// typed texts to the settings file and the project. The constructor turns the result of stockRows
// into widgets and keeps a snapshot of their texts; rows_, txtDsp_ and txtPrc_ run in parallel, so
// one index means the same row in all three. typed() reads the boxes, edited() compares them with
// the snapshot, and closing asks its question only when the two differ. Saving checks the texts,
// writes the file and then updates the project, stopping at the first failure.
QString indexed(const char* name, int index) {
    return QLatin1String(name) + QString::fromStdString(numberText(index));
}

} // namespace

// Works in two passes over catalogue indexes, first picking the rows that have a place in the
// dialog, then sorting them, and copies the captions out only at the end.
std::vector<StockRowInfo> stockRows(const PieceTable& catalogue) {
    std::vector<int> listed;
    for (int i = 0; i < catalogue.pieceCount; ++i) {
        const PieceRecord& r = catalogue.entry(i);
        const SystemInfo* system = catalogue.system(r.system);
        const PieceCaptions& c = r.captions;
        // A row needs a known system and a box index inside that system's list: with two boxes, 0
        // and 1 pass and 2 is dropped. The constructor relies on this, since it looks up the box's
        // layout by system and index and would get a null pointer for a pair it never made.
        if (system != nullptr && c.stockOrder >= 0 && c.stockBox >= 0 &&
            c.stockBox < static_cast<int>(system->stockBoxes.size())) {
            listed.push_back(i);
        }
    }
    // Stable, so rows with the same order number keep their catalogue order: orders 5, 2, 5 at
    // indexes 0, 1, 2 come out as 1, 0, 2.
    std::stable_sort(listed.begin(), listed.end(), [&](int a, int b) {
        return catalogue.entry(a).captions.stockOrder < catalogue.entry(b).captions.stockOrder;
    });
    std::vector<StockRowInfo> rows;
    for (const int i : listed) {
        const PieceRecord& r = catalogue.entry(i);
        rows.push_back({r.system, r.captions.stockBox, r.captions.stockLabel, r.captions.stockText,
                        r.stockCode});
    }
    return rows;
}

StockWindow::StockWindow(Project& project, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), project_(project), dialogs_(dialogs) {
    setObjectName(QStringLiteral("frmStock"));
    setFont(formFont());
    setWindowTitle(QStringLiteral("Loose Track"));
    setModal(false);

    const State& state = project_.state();
    const PieceTable& table = state.catalogue;
    rows_ = stockRows(table);
    // One page per system, its boxes two side by side.
    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("tabSystems"));
    // The grid inside each box, keyed by system and box position. All are made before any row is
    // placed, because the rows come in stock order and may jump between boxes and pages.
    std::map<std::pair<SystemId, int>, QGridLayout*> boxes;
    std::map<SystemId, QWidget*> pageOf;
    for (const SystemInfo& system : table.systems) {
        auto* page = new QWidget(pages);
        page->setObjectName(QStringLiteral("page_") +
                            QString::fromStdString(numberText(std::int32_t{system.id})));
        auto* grid = new QGridLayout(page);
        for (std::size_t b = 0; b < system.stockBoxes.size(); ++b) {
            const StockBoxInfo& info = system.stockBoxes[b];
            auto* box = new QGroupBox(QString::fromStdString(info.title), page);
            box->setObjectName(QString::fromStdString(info.name.empty() ? info.id : info.name));
            auto* rows = new QGridLayout(box);
            rows->setColumnStretch(1, 1);
            // Two boxes a line: box 0 goes to row 0, column 0, box 1 beside it, and box 2 to row
            // 1, column 0.
            grid->addWidget(box, static_cast<int>(b / 2), static_cast<int>(b % 2), Qt::AlignTop);
            boxes[{system.id, static_cast<int>(b)}] = rows;
        }
        // The first row below the boxes takes the spare height, which keeps them at the top. Three
        // boxes fill rows 0 and 1, and (3 + 1) / 2 gives row 2.
        grid->setRowStretch(static_cast<int>((system.stockBoxes.size() + 1) / 2), 1);
        pageOf[system.id] = page;
        const QString title =
            QString::fromStdString(system.panel.title.empty() ? system.name : system.panel.title);
        pages->addTab(page, title);
    }
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
        const StockRowInfo& row = rows_[static_cast<std::size_t>(i)];
        QGridLayout* rows = boxes[{row.system, row.frame}];
        QWidget* frame = rows->parentWidget();
        // Taken before anything of this row is added, so that its labels and both boxes share one
        // line below the rows already there.
        const int y = rows->rowCount();
        rows->addWidget(new QLabel(QString::fromStdString(row.label), frame), y, 0);
        rows->addWidget(new QLabel(QString::fromStdString(row.description), frame), y, 1);
        // Every row is a group head's: its Tag names a stock group.
        assert(stockGroupOfTag(table, row.tag) >= 0);
        const StockBoxTexts texts = stockBoxTexts(table, state.stock, row.tag, row.label);
        // Makes one edit box on the current line. The object name ends in the row's index over all
        // pages, not within its box, which keeps the names distinct; the stock group goes along as
        // the "tag" property.
        auto box = [&](const char* name, int column, int width, const std::string& text) {
            auto* edit = new QLineEdit(QString::fromStdString(text), frame);
            edit->setObjectName(indexed(name, i));
            edit->setProperty("tag", QString::fromStdString(row.tag));
            edit->setFixedWidth(px(width));
            rows->addWidget(edit, y, column);
            return edit;
        };
        txtDsp_.push_back(box("txtDsp", 2, 495, texts.owned));
        txtPrc_.push_back(box("txtPrc", 3, 615, texts.price));
    }
    // The page of the system whose buttons are shown comes first.
    if (const auto shown = pageOf.find(state.session.shownSystem); shown != pageOf.end()) {
        pages->setCurrentWidget(shown->second);
    }
    // Read back from the boxes rather than taken from the stock, so that edited() later compares
    // like with like. This must come after the last box is filled.
    opened_ = typed();
    auto* hint = new QLabel(QStringLiteral("The first box represents the number of tracks of this "
                                           "type owned, the second its price."),
                            this);
    hint->setWordWrap(true);

    auto* save = new QPushButton(QStringLiteral("Save"), this);
    save->setObjectName(QStringLiteral("cmdSaveTrackStock"));
    connect(save, &QPushButton::clicked, this, &StockWindow::cmdSaveTrackStock_Click);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    // OK leads to reject(), not accept(). The slot is virtual, so the override below runs and asks
    // about unsaved edits.
    connect(ok, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(hint, 1);
    buttons->addWidget(save);
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages, 1);
    layout->addLayout(buttons);
}

// Returns the raw texts with each row's tag and label; nothing is parsed or checked until
// applyStockEntries gets them.
std::vector<StockBoxTexts> StockWindow::typed() const {
    std::vector<StockBoxTexts> rows;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const StockRowInfo& row = rows_[i];
        rows.push_back({row.tag, row.label, txtDsp_[i]->text().toStdString(),
                        txtPrc_[i]->text().toStdString()});
    }
    return rows;
}

// Compares texts, not numbers: changing "1" to "1.0" counts as an edit, while typing the old text
// back counts as none. Both lists have one entry per row in the same order, because rows_ stays as
// the constructor filled it.
bool StockWindow::edited() const {
    const std::vector<StockBoxTexts> now = typed();
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (now[i].owned != opened_[i].owned || now[i].price != opened_[i].price) {
            return true;
        }
    }
    return false;
}

Answer StockWindow::askAboutEdits() {
    if (!edited()) {
        return Answer::Discard;
    }
    return dialogs_.message(programName, unsavedQuestion, MessageIcon::Question,
                            MessageButtons::SaveDiscardCancel);
}

void StockWindow::reject() {
    switch (askAboutEdits()) {
    case Answer::Save:
        // A refused or failed save keeps the dialog open with its message.
        cmdSaveTrackStock_Click();
        // Nothing more to do after a successful save, which has already closed the dialog through
        // accept().
        return;
    case Answer::Discard:
        // The qualified name reaches the base class; a plain reject() would call this method
        // again.
        QDialog::reject();
        return;
    default:
        // Cancel ends here: the dialog stays open and the boxes keep their edits.
        return;
    }
}

bool StockWindow::cmdSaveTrackStock_Click() {
    const State& state = project_.state();
    // The entries go into a new stock in the result. The project keeps its old one until the file
    // is written, so a refused text or a failed write leaves it unchanged.
    const StockEntryResult entered = applyStockEntries(state.catalogue, state.stock, typed());
    if (!entered.ok()) {
        dialogs_.message(programName, entered.error, MessageIcon::Exclamation, MessageButtons::Ok);
        return false;
    }
    const std::string& settingsPath = state.session.paths.settingsPath;
    if (const FileResult saved = saveLooseTrack(settingsPath, state.catalogue, entered.stock);
        !saved.ok()) {
        dialogs_.message(programName, saved.message, MessageIcon::Exclamation, MessageButtons::Ok);
        return false;
    }
    dialogs_.message(programName, "Settings saved.", MessageIcon::Information, MessageButtons::Ok);
    // Only the loose track takes effect: the view, the colours and the rest
    // stay as this session has them.
    project_.setStock(entered.stock);
    // Closing by accept() passes by the question in reject(), which would still find edits, as
    // opened_ holds the texts from before the save.
    accept();
    return true;
}

} // namespace pellorin::ui
