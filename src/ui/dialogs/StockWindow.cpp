#include "ui/dialogs/StockWindow.h"

#include "bom/StockEntry.h"
#include "project/Project.h"
#include "storage/SettingsFile.h"
#include "ui/widgets/TwipLayout.h"
#include "ui/widgets/Twips.h"

#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cassert>

namespace pellorin::ui {
namespace {

struct FrameInfo {
    const char* name;
    const char* caption;
    QRect twips;
};

constexpr std::array<FrameInfo, 4> frames{{
    {"fraStraights", "Scalextric Straights", {120, 120, 3855, 1335}},
    {"fraCurves", "Scalextric Curves", {120, 1440, 3855, 2175}},
    {"fraSpecial", "Scalextric Specialist Track", {120, 3600, 3855, 2775}},
    {"fraNinco", "Ninco Track", {4080, 120, 3855, 2775}},
}};

constexpr int rowTop = 240;
constexpr int rowStep = 255;
constexpr int rowHeight = 240;

QString indexed(const char* name, int index) {
    return QLatin1String(name) + QString::number(index);
}

} // namespace

std::vector<StockRowInfo> stockRows(const PieceTable& catalogue) {
    std::vector<int> listed;
    for (int i = 0; i < catalogue.pieceCount; ++i) {
        const PieceCaptions& c = catalogue.entry(i).captions;
        if (c.stockOrder >= 0 && c.stockBox >= 0 && c.stockBox < static_cast<int>(frames.size())) {
            listed.push_back(i);
        }
    }
    std::stable_sort(listed.begin(), listed.end(), [&](int a, int b) {
        return catalogue.entry(a).captions.stockOrder < catalogue.entry(b).captions.stockOrder;
    });
    std::vector<StockRowInfo> rows;
    for (const int i : listed) {
        const PieceRecord& r = catalogue.entry(i);
        rows.push_back({r.captions.stockBox, r.captions.stockLabel, r.captions.stockText,
                        stockGroupName(r.code)});
    }
    return rows;
}

StockWindow::StockWindow(Project& project, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), project_(project), dialogs_(dialogs) {
    setObjectName(QStringLiteral("frmStock"));
    setFont(formFont());
    setWindowTitle(QStringLiteral("Loose Track"));
    setFixedSize(px(8055), px(6495));
    setModal(false);

    std::array<QGroupBox*, frames.size()> boxes{};
    for (std::size_t f = 0; f < frames.size(); ++f) {
        const FrameInfo& info = frames[f];
        boxes[f] = new QGroupBox(QString::fromUtf8(info.caption), this);
        boxes[f]->setObjectName(QLatin1String(info.name));
        boxes[f]->setGeometry(
            twipRect(info.twips.x(), info.twips.y(), info.twips.width(), info.twips.height()));
    }
    const PieceTable& table = project_.state().catalogue;
    rows_ = stockRows(table);
    std::array<int, frames.size()> rowInFrame{};
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
        const StockRowInfo& row = rows_[static_cast<std::size_t>(i)];
        QGroupBox* frame = boxes[static_cast<std::size_t>(row.frame)];
        const int y = rowTop + rowStep * rowInFrame[static_cast<std::size_t>(row.frame)]++;
        (new QLabel(QString::fromStdString(row.label), frame))
            ->setGeometry(twipRect(120, y, 720, rowHeight));
        (new QLabel(QString::fromStdString(row.description), frame))
            ->setGeometry(twipRect(840, y, 1650, rowHeight));
        // Every row is a group head's: its Tag names a stock group.
        assert(stockGroupOfTag(table, row.tag) >= 0);
        const StockBoxTexts texts = stockBoxTexts(table, row.tag, row.label);
        auto box = [&](const char* name, int x, int width, const std::string& text) {
            auto* edit = new QLineEdit(QString::fromStdString(text), frame);
            edit->setObjectName(indexed(name, i));
            edit->setProperty("tag", QString::fromStdString(row.tag));
            edit->setGeometry(twipRect(x, y, width, rowHeight));
            return edit;
        };
        txtDsp_.push_back(box("txtDsp", 2520, 495, texts.owned));
        txtPrc_.push_back(box("txtPrc", 3120, 615, texts.price));
    }
    opened_ = typed();
    auto* hint = new QLabel(QStringLiteral("The first box represents the number of tracks of this "
                                           "type owned, the second its price."),
                            this);
    hint->setWordWrap(true);
    hint->setGeometry(twipRect(4560, 3120, 3255, 720));

    auto* save = new QPushButton(QStringLiteral("Save"), this);
    save->setObjectName(QStringLiteral("cmdSaveTrackStock"));
    save->setGeometry(twipRect(6360, 6000, 735, 375));
    connect(save, &QPushButton::clicked, this, &StockWindow::cmdSaveTrackStock_Click);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setGeometry(twipRect(7200, 6000, 735, 375));
    connect(ok, &QPushButton::clicked, this, &QDialog::reject);
}

std::vector<StockBoxTexts> StockWindow::typed() const {
    std::vector<StockBoxTexts> rows;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const StockRowInfo& row = rows_[i];
        rows.push_back({row.tag, row.label, txtDsp_[i]->text().toStdString(),
                        txtPrc_[i]->text().toStdString()});
    }
    return rows;
}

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
        return;
    case Answer::Discard:
        QDialog::reject();
        return;
    default:
        return;
    }
}

bool StockWindow::cmdSaveTrackStock_Click() {
    const StockEntryResult entered = applyStockEntries(project_.state().catalogue, typed());
    if (!entered.ok()) {
        dialogs_.message(programName, entered.error, MessageIcon::Exclamation, MessageButtons::Ok);
        return false;
    }
    const std::string& settingsPath = project_.state().session.paths.settingsPath;
    if (const FileResult saved = saveLooseTrack(settingsPath, entered.table); !saved.ok()) {
        dialogs_.message(programName, saved.message, MessageIcon::Exclamation, MessageButtons::Ok);
        return false;
    }
    dialogs_.message(programName, "Settings saved.", MessageIcon::Information, MessageButtons::Ok);
    // Only the loose track takes effect: the view, the colours and the rest
    // stay as this session has them.
    project_.setStock(entered.table);
    accept();
    return true;
}

} // namespace pellorin::ui
